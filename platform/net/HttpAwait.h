#pragma once
// Lets a routine wait for a request:  HttpResult r = co_await HttpAwait(client.GetText(url, nullptr));
// The routine resumes in the timer phase of the first frame after the answer arrived. If the routine
// ends first (its node was hidden or destroyed), the request is cancelled with it.
#include "platform/net/HttpClient.h"
#include "platform/time/Routine.h"

namespace ts {

class HttpAwait {
public:
    explicit HttpAwait(HttpHandle request) : request_(std::move(request)) {}
    HttpAwait(const HttpAwait&) = delete;
    HttpAwait& operator=(const HttpAwait&) = delete;
    ~HttpAwait() {
        if (request_ && request_->Pending()) request_->Cancel();
    }

    bool await_ready() const { return !request_ || !request_->Pending(); }
    void await_suspend(Routine::Handle routine) {
        HttpHandle r = request_;
        routine.promise().until = [r] { return !r->Pending(); };
    }
    HttpResult await_resume() {
        if (!request_ || request_->Cancelled()) {
            HttpResult cancelled;
            cancelled.error = HttpError::Refused;
            cancelled.reason = "request cancelled";
            return cancelled;
        }
        return std::move(request_->Result());
    }

private:
    HttpHandle request_;
};

}  // namespace ts
