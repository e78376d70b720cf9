/*
 * Runs text and picture downloads as libcurl transfers that move forward only while Poll is
 * called. Start checks the address and either hands a Transfer to curl through Launch or parks a
 * ready-made failure in early_; both ways the caller gets its handle first and its callback from a
 * later Poll. Poll lets curl work, passes finished transfers to Complete, which may send one on
 * through FollowRedirect, and runs the callbacks at the end. A null easy handle marks a Transfer
 * as finished with, and Poll erases it.
 */
#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/log/Log.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/FetchPolicy.h"
#include "platform/net/PictureDecoder.h"

namespace ts {

// One request across all its redirect hops. Curl keeps raw pointers to this object and to its
// error buffer, so it must not move while easy is set; transfers_ therefore holds it by
// unique_ptr.
struct CurlHttpClient::Transfer {
    HttpHandle request;
    bool picture = false;
    CURL* easy = nullptr;
    std::string url;
    std::string body;
    size_t cap = 0;
    bool overCap = false;
    int redirects = 0;
    // Set once in Start and never extended, so later hops only get what is left of the total time.
    std::chrono::steady_clock::time_point deadline;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {
using SteadyClock = std::chrono::steady_clock;

// Curl calls this for each piece of body as it arrives. The sum is tested before appending, so the
// body never exceeds the cap, though it may equal it: with a cap of 1048576 and 1048000 bytes
// held, a piece of 576 fits and one of 577 ends the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlHttpClient::Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->cap) {
        t->overCap = true;
        return 0;  // curl stops the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

}  // namespace

CurlHttpClient::CurlHttpClient(HttpLimits limits) : limits_(limits) {}

// Easy handles leave the multi handle and are freed before the multi handle itself goes, the order
// libcurl asks for. Requests still running get no Finish call from here.
CurlHttpClient::~CurlHttpClient() {
    for (auto& t : transfers_) Drop(*t);
    transfers_.clear();
    if (multi_) CurlLibrary()->multi_cleanup(multi_);
}

bool CurlHttpClient::Engine() {
    // A failed attempt is remembered, so later requests fail at once without trying or logging
    // again.
    if (multi_ || engineFailed_) return multi_ != nullptr;
    const Curl* curl = CurlLibrary();
    multi_ = curl ? curl->multi_init() : nullptr;
    if (!multi_) {
        engineFailed_ = true;
        LogError("Http: cannot create the transfer engine; every request will fail");
    }
    return multi_ != nullptr;
}

HttpHandle CurlHttpClient::GetText(std::string url, HttpCallback done) {
    return Start(std::move(url), false, std::move(done));
}

HttpHandle CurlHttpClient::GetPicture(std::string url, HttpCallback done) {
    return Start(std::move(url), true, std::move(done));
}

HttpHandle CurlHttpClient::Start(std::string url, bool picture, HttpCallback done) {
    auto request = std::make_shared<HttpRequest>(std::move(done));
    // Checked before the engine is touched. The failure waits in early_ because calling back from
    // here would run the callback before the caller holds its handle.
    if (std::string why = FetchRefusal(url); !why.empty()) {
        LogWarning("Http: refused '" + ForLog(url, 120) + "': " + why);
        early_.emplace_back(request, HttpFailure(HttpError::Refused, why, url));
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->picture = picture;
    t->url = std::move(url);
    t->cap = picture ? limits_.maxPictureBytes : limits_.maxTextBytes;
    t->deadline = SteadyClock::now() + limits_.totalTimeout;
    std::string why;
    if (!Launch(*t, why)) {
        LogError("Http: cannot start '" + ForLog(t->url, 120) + "': " + why);
        early_.emplace_back(request, HttpFailure(HttpError::Network, why, t->url));
        Drop(*t);
        return request;
    }
    transfers_.push_back(std::move(t));
    return request;
}

// Used for the first hop and again for each redirect. The handle is created and configured only
// once; the address, the time left and the collected body are renewed on every call. On false,
// reason is set and the handle may still exist, so the caller must see that it is dropped.
bool CurlHttpClient::Launch(Transfer& t, std::string& reason) {
    if (!Engine()) {
        reason = "no transfer engine";
        return false;
    }
    const Curl& curl = *CurlLibrary();
    if (!t.easy) {
        t.easy = curl.easy_init();
        if (!t.easy) {
            reason = "cannot create a transfer";
            return false;
        }
        CURL* e = t.easy;
        curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // followed by hand, see FollowRedirect
        curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Loopback hosts are reached directly even when the environment names a proxy.
        curl.easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
        // Stops a body whose announced length is over the cap before it is read; WriteBody covers
        // lengths that were not announced.
        curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap));
        curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
        curl.easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
        // Lets Poll get from the easy handle curl reports back to its Transfer.
        curl.easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl.easy_setopt(e, CURLOPT_USERAGENT, "Twinsight/0.1");
        curl.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(t.deadline - SteadyClock::now()).count();
    // Must be caught here, because curl reads a timeout of 0 as no limit. With a total of 30000 ms
    // and 12000 ms spent on the first hop, the next one gets 18000.
    if (left <= 0) {
        reason = "out of time";
        return false;
    }
    // Without this, the body of a redirect response would stand in front of the final answer.
    t.body.clear();
    t.overCap = false;
    t.error[0] = '\0';
    curl.easy_setopt(t.easy, CURLOPT_URL, t.url.c_str());
    curl.easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(left));
    if (curl.multi_add_handle(multi_, t.easy) != CURLM_OK) {
        reason = "cannot queue the transfer";
        return false;
    }
    return true;
}

// May be called repeatedly, since the handle is nulled. Request, url and the rest of the Transfer
// stay readable until Poll erases it.
void CurlHttpClient::Drop(Transfer& t) {
    if (t.easy) {
        const Curl& curl = *CurlLibrary();  // loaded: the transfer was made with it
        if (multi_) curl.multi_remove_handle(multi_, t.easy);
        curl.easy_cleanup(t.easy);
        t.easy = nullptr;
    }
}

bool CurlHttpClient::FollowRedirect(Transfer& t, HttpResult& result) {
    const Curl& curl = *CurlLibrary();
    long status = 0;
    curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    curl.easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
    // A 3xx without a target, such as 304, is no redirect here and goes on as an ordinary answer
    // with result untouched.
    if (status < 300 || status > 399 || !location) return false;

    // Copied because the text belongs to the easy handle, which is about to be reused.
    const std::string next = location;
    // With a limit of 3, hops are taken at counts 0, 1 and 2; a fourth redirect finds 3 and fails.
    if (t.redirects >= limits_.maxRedirects) {
        result = HttpFailure(HttpError::TooManyRedirects,
                             "more than " + std::to_string(limits_.maxRedirects) + " redirects", t.url);
        result.status = status;
        return false;
    }
    if (std::string why = FetchRefusal(next); !why.empty()) {
        result = HttpFailure(HttpError::Refused, "redirect to '" + ForLog(next, 120) + "': " + why, t.url);
        result.status = status;
        return false;
    }
    // The handle has to leave the multi handle before Launch can add it again for the next hop.
    curl.multi_remove_handle(multi_, t.easy);
    ++t.redirects;
    t.url = next;
    std::string why;
    if (!Launch(t, why)) {
        // Compares against the exact text Launch sets, so the two strings must change together.
        result = HttpFailure(why == "out of time" ? HttpError::Timeout : HttpError::Network, why, t.url);
        return false;
    }
    return true;
}

std::optional<HttpResult> CurlHttpClient::Complete(Transfer& t, int code) {
    const Curl& curl = *CurlLibrary();
    const auto cc = static_cast<CURLcode>(code);
    // Only transport failures land here. Curl is not told to fail on HTTP error statuses, so a 404
    // arrives as CURLE_OK and is left to FinishHttpAnswer.
    if (cc != CURLE_OK) {
        HttpError error = HttpError::Network;
        std::string reason = t.error[0] ? t.error : curl.easy_strerror(cc);
        if (cc == CURLE_OPERATION_TIMEDOUT) {
            // A write error alone does not prove the body was too big; overCap tells that
            // WriteBody caused it.
            error = HttpError::Timeout;
        } else if (cc == CURLE_FILESIZE_EXCEEDED || (cc == CURLE_WRITE_ERROR && t.overCap)) {
            error = HttpError::TooLarge;
            reason = "body over " + HttpSizeText(t.cap);
        } else if (cc == CURLE_UNSUPPORTED_PROTOCOL) {
            error = HttpError::Refused;
        }
        HttpResult r = HttpFailure(error, reason, t.url);
        curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        return r;
    }

    HttpResult r;
    if (FollowRedirect(t, r)) return std::nullopt;  // still running, towards the next address
    // FollowRedirect also returns false for a redirect it would not or could not follow, and then
    // r already holds the failure.
    if (r.error != HttpError::None) return r;

    r.url = t.url;
    curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    r.body = std::move(t.body);
    FinishHttpAnswer(r, t.picture, limits_.maxPictureSide);
    return r;
}

void CurlHttpClient::Poll() {
    std::vector<std::pair<HttpHandle, HttpResult>> finished;
    // Taking the list out leaves early_ empty, so requests refused during the callbacks below wait
    // for the next Poll.
    finished.swap(early_);

    // Cancelled requests give their transfers up.
    for (auto& t : transfers_) {
        if (t->request->Cancelled()) Drop(*t);
    }

    if (multi_ && !transfers_.empty()) {
        const Curl& curl = *CurlLibrary();
        int running = 0;
        curl.multi_perform(multi_, &running);
        // All messages are read before any is handled, because Complete and Drop remove handles
        // from the multi handle, which invalidates the messages curl handed out.
        std::vector<std::pair<CURL*, CURLcode>> done;
        int queued = 0;
        while (CURLMsg* msg = curl.multi_info_read(multi_, &queued)) {
            if (msg->msg == CURLMSG_DONE) done.emplace_back(msg->easy_handle, msg->data.result);
        }
        for (auto& [easy, code] : done) {
            Transfer* t = nullptr;
            curl.easy_getinfo(easy, CURLINFO_PRIVATE, &t);
            if (!t || !t->easy) continue;
            std::optional<HttpResult> result = Complete(*t, code);
            // Redirected and running again, so the Transfer keeps its handle and stays in the
            // list.
            if (!result) continue;
            HttpResult& r = *result;
            Drop(*t);
            if (!r.Ok()) {
                LogWarning("Http: '" + ForLog(t->url, 120) + "' failed (" +
                           std::string(HttpErrorName(r.error)) + "): " + ForLog(r.reason));
            }
            finished.emplace_back(t->request, std::move(r));
        }
    }
    transfers_.erase(
        std::remove_if(transfers_.begin(), transfers_.end(), [](const auto& t) { return !t->easy; }),
        transfers_.end());

    // Callbacks last: they may start or cancel requests, which must see the list in order.
    for (auto& [request, result] : finished) request->Finish(std::move(result));
}

size_t CurlHttpClient::PendingCount() const {
    size_t n = 0;
    for (const auto& t : transfers_) {
        if (t->easy && t->request->Pending()) ++n;
    }
    for (const auto& e : early_) {
        if (e.first->Pending()) ++n;
    }
    return n;
}

}  // namespace ts
