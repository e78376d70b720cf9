#pragma once
// Asynchronous HTTP GET for the UI thread. A request is started with a completion callback and answered
// from Poll(), which the frame loop calls once per frame: exactly once with a success or an error, or
// never if it was cancelled first. The returned handle tells whether it is done and holds the result,
// so a co_await adapter can wrap it: await_ready is Done(), await_suspend passes a callback that resumes.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ts {

enum class HttpError {
    None,
    Refused,           // the address may not be fetched (scheme, plain http off loopback, malformed)
    Network,           // no connection, DNS failure, TLS failure, broken transfer
    Timeout,           // connect or total time ran out
    Status,            // the server answered with a status that is not 2xx
    TooLarge,          // body over the size cap, or picture dimensions over the limit
    TooManyRedirects,  // more redirects than allowed
    BadPicture,        // the body is not a picture we decode, or it does not decode
};
std::string_view HttpErrorName(HttpError error);

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct HttpResult {
    HttpError error = HttpError::None;
    std::string reason;  // why it failed, for the log
    long status = 0;     // HTTP status of the last response; 0 when none arrived
    std::string url;     // the address that answered last (after redirects)
    std::string body;    // the response body of text requests, also with an error status
    SurfacePtr picture;  // picture requests: the decoded picture, RGBA32
    bool Ok() const { return error == HttpError::None; }
};

// Receives the result; it may move the body or the picture out.
using HttpCallback = std::function<void(HttpResult&)>;

class HttpRequest {
public:
    explicit HttpRequest(HttpCallback callback) : callback_(std::move(callback)) {}

    bool Done() const { return state_ == State::Done; }
    bool Cancelled() const { return state_ == State::Cancelled; }
    bool Pending() const { return state_ == State::Pending; }
    // Meaningful once Done().
    HttpResult& Result() { return result_; }

    // The callback will not run; the transfer is dropped at the next Poll. No effect once done.
    void Cancel();

    // For clients: records the result and runs the callback, the first time only; ignored after Cancel.
    void Finish(HttpResult result);

private:
    enum class State { Pending, Done, Cancelled };
    State state_ = State::Pending;
    HttpCallback callback_;
    HttpResult result_;
};
using HttpHandle = std::shared_ptr<HttpRequest>;

// For clients: a failed result; a cap in words; and the last response of a transfer, whose status
// and body are in `r`, made into what the caller gets (a status error, or the decoded picture).
HttpResult HttpFailure(HttpError error, std::string reason, const std::string& url);
std::string HttpSizeText(size_t bytes);
void FinishHttpAnswer(HttpResult& r, bool picture, int maxPictureSide);

class HttpClient {
public:
    virtual ~HttpClient() = default;

    virtual HttpHandle GetText(std::string url, HttpCallback done) = 0;
    // The body decoded as a PNG, JPEG, GIF or BMP picture, with its dimensions checked.
    virtual HttpHandle GetPicture(std::string url, HttpCallback done) = 0;

    // Moves transfers on and runs the callbacks of those that finished. Never blocks.
    virtual void Poll() = 0;
    // Requests started and neither answered nor dropped after a cancel.
    virtual size_t PendingCount() const = 0;

    static HttpClient& Current();
    static HttpClient* SetCurrent(HttpClient* client);
};

}  // namespace ts
