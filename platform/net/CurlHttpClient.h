#pragma once
// HTTP over libcurl's multi interface, driven from Poll() on the UI thread: no worker threads.
// libcurl is loaded with the first request (see Api() in the source), so start-up does not load it.
// Redirects are followed here rather than inside curl, so every hop passes the fetch policy and the
// total time and the redirect count cover the whole chain.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/net/HttpClient.h"

typedef void CURLM;

namespace ts {

struct HttpLimits {
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{30000};  // from the start to the last byte, redirects included
    int maxRedirects = 3;
    size_t maxTextBytes = size_t{1} << 20;
    size_t maxPictureBytes = size_t{4} << 20;
    int maxPictureSide = 2048;
};

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(HttpLimits limits = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpHandle GetText(std::string url, HttpCallback done) override;
    HttpHandle GetPicture(std::string url, HttpCallback done) override;
    void Poll() override;
    size_t PendingCount() const override;

    const HttpLimits& Limits() const { return limits_; }

    struct Transfer;  // public for the curl write callback

private:
    HttpHandle Start(std::string url, bool picture, HttpCallback done);
    bool Launch(Transfer& t, std::string& reason);
    // True when the response was a redirect and the transfer now runs towards its target; a redirect
    // that may not be followed leaves its failure in `result`.
    bool FollowRedirect(Transfer& t, HttpResult& result);
    // The result of a transfer curl reports done; nullopt when it went on to a redirect target.
    std::optional<HttpResult> Complete(Transfer& t, int code);
    void Drop(Transfer& t);
    // The transfer engine, made (and libcurl loaded) on first use; false, logged once, without one.
    bool Engine();

    HttpLimits limits_;
    CURLM* multi_ = nullptr;
    bool engineFailed_ = false;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<HttpHandle, HttpResult>>
        early_;  // failed before sending; answered at the next Poll
};

}  // namespace ts
