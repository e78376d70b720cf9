// The page's requests through the game's HTTP client (the browser's fetch), for the browser leg to
// hold it to the desktop's limits and refusals. In a file of its own: the HTTP and the render headers
// each declare a surface deleter of their own. Linked straight into the page's executable (web/),
// since nothing in the game calls it.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "platform/json/Json.h"
#include "platform/net/FetchHttpClient.h"
#include "platform/net/HttpClient.h"

namespace {

std::map<int, ts::HttpHandle> gRequests;
// Clients like the game's with a shorter total time-out, by that time-out in ms: the leg sees a
// time-out happen without waiting out the game's 30 s.
std::map<int, std::unique_ptr<ts::FetchHttpClient>> gShortClients;
int gNextRequest = 1;
std::string gAnswer;  // the last answer, valid until the next call

const char* Answer(const ts::Json& j) {
    // Text from the game may hold broken UTF-8 (a dump of outside text): replaced, never thrown over.
    gAnswer = j.dump(-1, ' ', false, ts::Json::error_handler_t::replace);
    return gAnswer.c_str();
}

}  // namespace

// Starts a GET through the game's HTTP client (the browser's fetch): a number to ask after.
extern "C" EMSCRIPTEN_KEEPALIVE int ts_probe_http_start(const char* url, int picture) {
    ts::HttpClient& client = ts::HttpClient::Current();
    const int id = gNextRequest++;
    gRequests[id] = picture ? client.GetPicture(url, nullptr) : client.GetText(url, nullptr);
    return id;
}

// The same through a client that differs from the game's only in its total time-out.
extern "C" EMSCRIPTEN_KEEPALIVE int ts_probe_http_start_timed(const char* url, int picture, int timeoutMs) {
    auto& client = gShortClients[timeoutMs];
    if (!client) {
        ts::HttpLimits limits;
        limits.totalTimeout = std::chrono::milliseconds(timeoutMs);
        client = std::make_unique<ts::FetchHttpClient>(limits);
    }
    const int id = gNextRequest++;
    gRequests[id] = picture ? client->GetPicture(url, nullptr) : client->GetText(url, nullptr);
    return id;
}

// {"done":false} until the request is answered, then what it was answered with.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ts_probe_http_result(int id) {
    ts::HttpClient::Current().Poll();
    for (auto& [_, client] : gShortClients) client->Poll();
    auto it = gRequests.find(id);
    if (it == gRequests.end() || !it->second->Done()) return Answer({{"done", false}});
    const ts::HttpResult& r = it->second->Result();
    ts::Json answer = {{"done", true},
                       {"error", std::string(ts::HttpErrorName(r.error))},
                       {"status", r.status},
                       {"bytes", r.body.size()},
                       {"picture", r.picture ? r.picture->w : 0},
                       {"reason", r.reason},
                       {"url", r.url}};
    gRequests.erase(it);
    return Answer(answer);
}
#endif
