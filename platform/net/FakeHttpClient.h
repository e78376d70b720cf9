#pragma once
// An HttpClient for game tests: answers come from a queue of canned answers per address, delivered at
// Poll() like real ones. The fetch policy applies as in the real client, so a test fails the same way
// the game would if it asked for a plain-http remote address.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace ts {

class FakeHttpClient : public HttpClient {
public:
    struct Requested {
        std::string url;
        bool picture;
    };

    // Queued per address; each request takes the next answer. A status outside 2xx answers as an error
    // that keeps the body, as the real client does.
    void AnswerText(const std::string& url, std::string body, long status = 200);
    void AnswerPicture(const std::string& url, SurfacePtr picture);
    void AnswerError(const std::string& url, HttpError error, std::string reason = "canned failure");

    // While held, requests stay pending through Poll.
    void SetHeld(bool held) { held_ = held; }

    HttpHandle GetText(std::string url, HttpCallback done) override;
    HttpHandle GetPicture(std::string url, HttpCallback done) override;
    void Poll() override;
    size_t PendingCount() const override;

    const std::vector<Requested>& Requests() const { return requests_; }

private:
    HttpHandle Start(std::string url, bool picture, HttpCallback done);

    std::map<std::string, std::deque<HttpResult>> answers_;
    std::vector<std::pair<HttpHandle, std::string>> pending_;
    std::vector<Requested> requests_;
    bool held_ = false;
};

}  // namespace ts
