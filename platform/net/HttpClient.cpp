/*
 * Takes a request from pending to its one outcome, an answer or a cancel, and shapes the last
 * response of a transfer into the caller's result. Clients pass status and body through
 * FinishHttpAnswer, then give the result to Finish, which runs the callback. Callers reach the
 * client in use through Current.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/CurlHttpClient.h"
#include "platform/net/FetchHttpClient.h"
#include "platform/net/PictureDecoder.h"

namespace ts {
namespace {
HttpClient*& Installed() {
    static HttpClient* client = nullptr;
    return client;
}
}  // namespace

std::string_view HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None:
            return "none";
        case HttpError::Refused:
            return "refused";
        case HttpError::Network:
            return "network";
        case HttpError::Timeout:
            return "timeout";
        case HttpError::Status:
            return "status";
        case HttpError::TooLarge:
            return "too large";
        case HttpError::TooManyRedirects:
            return "too many redirects";
        case HttpError::BadPicture:
            return "bad picture";
    }
    return "unknown";
}

void HttpRequest::Cancel() {
    if (state_ == State::Pending) {
        state_ = State::Cancelled;
        callback_ = nullptr;  // drops whatever the callback captured
    }
}

void HttpRequest::Finish(HttpResult result) {
    if (state_ != State::Pending) return;
    state_ = State::Done;
    result_ = std::move(result);
    // Moved to a local so that its captures are freed on return, even if the handle lives on.
    HttpCallback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback(result_);
}

HttpResult HttpFailure(HttpError error, std::string reason, const std::string& url) {
    HttpResult r;
    r.error = error;
    r.reason = std::move(reason);
    r.url = url;
    return r;
}

std::string HttpSizeText(size_t bytes) {
    // 3145728 gives "3 MiB", 1500 gives "1500 bytes"; nothing is rounded.
    return bytes % (1 << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

void FinishHttpAnswer(HttpResult& r, bool picture, int maxPictureSide) {
    // Tested before decoding, so an error page sent for a picture is reported by its status, not
    // as a bad picture.
    if (r.status < 200 || r.status > 299) {
        r.error = HttpError::Status;
        r.reason = "HTTP " + std::to_string(r.status);
        return;
    }
    if (picture) {
        DecodedPicture decoded = DecodePicture(r.body, maxPictureSide);
        r.body.clear();
        r.picture = std::move(decoded.surface);
        r.error = decoded.error;
        r.reason = std::move(decoded.reason);
    }
}

HttpClient& HttpClient::Current() {
    // The built-in client is constructed only on the first call that finds none installed.
    if (HttpClient* c = Installed()) return *c;
#ifdef __EMSCRIPTEN__
    static FetchHttpClient browser;
    return browser;
#else
    static CurlHttpClient desktop;
    return desktop;
#endif
}

HttpClient* HttpClient::SetCurrent(HttpClient* client) {
    HttpClient* previous = Installed();
    // Kept but not owned: the client must outlive its installation. Null brings the built-in one
    // back.
    Installed() = client;
    return previous;
}

}  // namespace ts
