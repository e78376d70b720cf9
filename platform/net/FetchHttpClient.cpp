#include "platform/net/FetchHttpClient.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>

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
    double startedMs = 0;   // emscripten_get_now() when sent, and when the browser answered
    double answeredMs = 0;
    HttpResult result;
};

namespace {

// The address that answered last, after the redirects the browser followed (its request's
// responseURL); empty when none answered. Read before the fetch is closed, which frees the request.
// clang-format off
EM_JS(int, ts_fetch_response_url, (unsigned id, char* out, int size), {
    var xhr = Fetch.xhrs[id - 1];
    var url = (xhr && xhr.responseURL) || "";
    if (size > 0) stringToUTF8(url, out, size);
    return lengthBytesUTF8(url);
});
// clang-format on

std::string ResponseUrl(emscripten_fetch_t* f) {
    std::string url(kMaxFetchUrlBytes + 1, '\0');
    const int n = ts_fetch_response_url(f->id, url.data(), static_cast<int>(url.size()));
    url.resize(static_cast<size_t>(std::clamp(n, 0, static_cast<int>(kMaxFetchUrlBytes))));
    return url;
}

// What the browser answered, as the desktop client would report it.
HttpResult Answer(FetchHttpClient::Transfer& t, emscripten_fetch_t* f, const HttpLimits& limits) {
    if (f->status == 0) {
        // No response: the browser does not say why (offline, refused, blocked, broken off).
        return HttpFailure(HttpError::Network, "no response", t.url);
    }
    HttpResult r;
    r.url = t.url;
    r.status = f->status;
    // The browser follows redirects itself: where it ended up must pass the same policy as every
    // hop of the desktop's chain (here only after the fact: the answer is dropped, not used).
    if (std::string last = ResponseUrl(f); !last.empty() && last != t.url) {
        if (std::string why = FetchRefusal(last); !why.empty()) {
            r.error = HttpError::Refused;
            r.reason = "redirect to '" + ForLog(last, 120) + "': " + why;
            return r;
        }
        r.url = std::move(last);
    }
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
    attr.onsuccess = [](emscripten_fetch_t* f) {
        auto* tr = static_cast<Transfer*>(f->userData);
        tr->answered = true;
        tr->answeredMs = emscripten_get_now();
    };
    attr.onerror = attr.onsuccess;
    attr.onprogress = [](emscripten_fetch_t* f) {
        auto* tr = static_cast<Transfer*>(f->userData);
        if (f->totalBytes > tr->cap || f->dataOffset + f->numBytes > tr->cap) tr->overCap = true;
    };
    t->startedMs = emscripten_get_now();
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
            // The browser's time-out ends the request as any failure without an answer does (no
            // status, no reason): told apart by the time it took. Browser timers never fire early.
            const double limitMs = static_cast<double>(limits_.totalTimeout.count());
            const bool timedOut = t->fetch->status == 0 && t->answeredMs - t->startedMs >= limitMs - 1;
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
