#pragma once
// HTTP in the browser, through its fetch: the same interface, limits and refusals as the desktop's
// client, as far as the browser lets them be held. It follows redirects itself: their count is the
// browser's to cap (at more hops than ours), each hop's address its to check (a page served over
// https fetches no plain http, nor anything but http and https), and the address the chain ends at
// must pass our policy, or the answer is refused. It tells no reason for a failed connection, nor
// a time-out from other failures (told apart by the time taken). Answers are collected in the
// browser's callbacks and handed out from Poll(), on the frame, like the desktop's.
#include <memory>
#include <utility>
#include <vector>

#include "platform/net/CurlHttpClient.h"
#include "platform/net/HttpClient.h"

namespace ts {

class FetchHttpClient : public HttpClient {
public:
    explicit FetchHttpClient(HttpLimits limits = {});
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    HttpHandle GetText(std::string url, HttpCallback done) override;
    HttpHandle GetPicture(std::string url, HttpCallback done) override;
    void Poll() override;
    size_t PendingCount() const override;

    struct Transfer;  // public for the browser's callbacks

private:
    HttpHandle Start(std::string url, bool picture, HttpCallback done);

    HttpLimits limits_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace ts
