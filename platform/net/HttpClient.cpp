#include "platform/net/HttpClient.h"

#include "platform/net/CurlHttpClient.h"
#include "platform/net/FetchHttpClient.h"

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
    HttpCallback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback(result_);
}

HttpClient& HttpClient::Current() {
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
    Installed() = client;
    return previous;
}

}  // namespace ts
