/*
 * Answers requests from memory, without a network. The Answer methods queue results per address,
 * Start records a request and parks it, and Poll gives each pending request a refusal, the next
 * queued answer or a network error before running the callbacks. An answer may therefore be queued
 * after its request, as long as it is there before the Poll that serves it.
 */
#include "platform/net/FakeHttpClient.h"

#include "platform/net/FetchPolicy.h"

namespace ts {

void FakeHttpClient::AnswerText(const std::string& url, std::string body, long status) {
    HttpResult r;
    r.status = status;
    r.url = url;
    r.body = std::move(body);
    if (status < 200 || status > 299) {
        r.error = HttpError::Status;
        r.reason = "HTTP " + std::to_string(status);
    }
    answers_[url].push_back(std::move(r));
}

void FakeHttpClient::AnswerPicture(const std::string& url, SurfacePtr picture) {
    HttpResult r;
    r.status = 200;
    r.url = url;
    r.picture = std::move(picture);
    answers_[url].push_back(std::move(r));
}

void FakeHttpClient::AnswerError(const std::string& url, HttpError error, std::string reason) {
    HttpResult r;
    r.error = error;
    r.reason = std::move(reason);
    r.url = url;
    answers_[url].push_back(std::move(r));
}

HttpHandle FakeHttpClient::GetText(std::string url, HttpCallback done) {
    return Start(std::move(url), false, std::move(done));
}

HttpHandle FakeHttpClient::GetPicture(std::string url, HttpCallback done) {
    return Start(std::move(url), true, std::move(done));
}

HttpHandle FakeHttpClient::Start(std::string url, bool picture, HttpCallback done) {
    auto request = std::make_shared<HttpRequest>(std::move(done));
    // Copies `url`, which the next line moves away, so the order matters. Addresses that Poll will
    // refuse are recorded too.
    requests_.push_back({url, picture});
    pending_.emplace_back(request, std::move(url));
    return request;
}

void FakeHttpClient::Poll() {
    if (held_) return;
    std::vector<std::pair<HttpHandle, HttpResult>> finished;
    auto pending = std::move(pending_);
    // Makes the moved-from list certainly empty; requests that callbacks start collect here for
    // the next Poll.
    pending_.clear();
    for (auto& [request, url] : pending) {
        // A request no longer pending uses up no answer.
        if (!request->Pending()) continue;
        HttpResult r;
        // Checked before the queue, so a refused request leaves the canned answers in place.
        if (std::string why = FetchRefusal(url); !why.empty()) {
            r.error = HttpError::Refused;
            r.reason = why;
            r.url = url;
        } else if (auto it = answers_.find(url); it != answers_.end() && !it->second.empty()) {
            r = std::move(it->second.front());
            it->second.pop_front();
        } else {
            r.error = HttpError::Network;
            r.reason = "no canned answer for " + url;
            r.url = url;
        }
        finished.emplace_back(request, std::move(r));
    }
    for (auto& [request, result] : finished) request->Finish(std::move(result));
}

size_t FakeHttpClient::PendingCount() const {
    size_t n = 0;
    for (const auto& p : pending_) {
        if (p.first->Pending()) ++n;
    }
    return n;
}

}  // namespace ts
