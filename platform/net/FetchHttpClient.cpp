#include "platform/net/FetchHttpClient.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "platform/log/Log.h"
#include "platform/net/FetchPolicy.h"

namespace ts {

struct FetchHttpClient::Transfer {
    HttpHandle request;
    std::string url;
    bool picture = false;
    size_t cap = 0;
    // Kept open until the browser has answered, even when the request was cancelled: a fetch closed
    // while it runs may still call back into what it pointed at.
    emscripten_fetch_t* fetch = nullptr;
    bool answered = false;  // by the browser, or at once (refused)
    bool overCap = false;   // the announced or arrived body is over the cap
    HttpResult result;
};

namespace {

// What the browser answered, as the desktop client would report it.
HttpResult Answer(FetchHttpClient::Transfer& t, emscripten_fetch_t* f, const HttpLimits& limits) {
    if (f->status == 0) {
        // No response: the browser does not say why (offline, refused, blocked, broken off).
        return HttpFailure(HttpError::Network, "no response", t.url);
    }
    HttpResult r;
    r.url = t.url;
    r.status = f->status;
    if (t.overCap || f->numBytes > t.cap) {
        r.error = HttpError::TooLarge;
        r.reason = "body over " + HttpSizeText(t.cap);
        return r;
    }
    r.body.assign(f->data, static_cast<size_t>(f->numBytes));
    FinishHttpAnswer(r, t.picture, limits.maxPictureSide);
    return r;
}

}  // namespace

FetchHttpClient::FetchHttpClient(HttpLimits limits) : limits_(limits) {}

FetchHttpClient::~FetchHttpClient() {
    for (auto& t : transfers_) {
        if (t->fetch) emscripten_fetch_close(t->fetch);
    }
}

HttpHandle FetchHttpClient::GetText(std::string url, HttpCallback done) {
    return Start(std::move(url), false, std::move(done));
}

HttpHandle FetchHttpClient::GetPicture(std::string url, HttpCallback done) {
    return Start(std::move(url), true, std::move(done));
}

HttpHandle FetchHttpClient::Start(std::string url, bool picture, HttpCallback done) {
    auto request = std::make_shared<HttpRequest>(std::move(done));
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->url = url;
    t->picture = picture;
    t->cap = picture ? limits_.maxPictureBytes : limits_.maxTextBytes;
    if (std::string refusal = FetchRefusal(url); !refusal.empty()) {
        t->answered = true;
        t->result = HttpFailure(HttpError::Refused, refusal, url);
        transfers_.push_back(std::move(t));
        return request;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits_.totalTimeout.count());
    attr.userData = t.get();
    // Success, a status that is not 2xx, or no answer at all: told apart at the next Poll.
    attr.onsuccess = [](emscripten_fetch_t* f) { static_cast<Transfer*>(f->userData)->answered = true; };
    attr.onerror = attr.onsuccess;
    attr.onprogress = [](emscripten_fetch_t* f) {
        auto* tr = static_cast<Transfer*>(f->userData);
        if (f->totalBytes > tr->cap || f->dataOffset + f->numBytes > tr->cap) tr->overCap = true;
    };
    t->fetch = emscripten_fetch(&attr, url.c_str());
    if (!t->fetch) {
        t->answered = true;
        t->result = HttpFailure(HttpError::Network, "the browser would not start the request", url);
    }
    transfers_.push_back(std::move(t));
    return request;
}

void FetchHttpClient::Poll() {
    std::vector<std::pair<HttpHandle, HttpResult>> finished;
    for (auto& t : transfers_) {
        if (!t->answered) continue;
        if (t->fetch) {
            const bool timedOut =
                t->fetch->status == 0 && std::strstr(t->fetch->statusText, "timeout") != nullptr;
            if (!t->request->Cancelled())
                t->result = timedOut ? HttpFailure(HttpError::Timeout, "timed out", t->url)
                                     : Answer(*t, t->fetch, limits_);
            emscripten_fetch_close(t->fetch);
            t->fetch = nullptr;
        }
        if (t->request->Cancelled()) continue;
        if (!t->result.Ok()) {
            LogWarning("Http: '" + ForLog(t->url, 120) + "' failed (" +
                       std::string(HttpErrorName(t->result.error)) + "): " + ForLog(t->result.reason));
        }
        finished.emplace_back(t->request, std::move(t->result));
    }
    transfers_.erase(
        std::remove_if(transfers_.begin(), transfers_.end(), [](const auto& t) { return t->answered; }),
        transfers_.end());
    // Callbacks last: they may start or cancel requests, which must see the list in order.
    for (auto& [request, result] : finished) request->Finish(std::move(result));
}

size_t FetchHttpClient::PendingCount() const {
    size_t n = 0;
    for (const auto& t : transfers_) {
        if (t->request->Pending()) ++n;
    }
    return n;
}

}  // namespace ts
#endif
