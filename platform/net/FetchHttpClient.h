#pragma once
// HTTP in the browser, through its fetch: the same interface, limits and refusals as the desktop's
// client, as far as the browser lets them be held: it follows redirects itself (their count and
// their targets are the browser's to check; a page served over https fetches no plain http) and
// tells no reason for a failed connection. Answers are collected in the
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
