/*
 * Runs CurlHttpClient over real sockets against a loopback server whose routes play good, slow,
 * oversized and misdirecting answers. The tests drive the client by polling it and then compare
 * the result, the number of callbacks and often the time taken. Route handlers run on the server's
 * threads, so a value that a handler changes and the test reads, such as the streamed count, has
 * to be atomic. The time limits are chosen against the servers' waits, so the two must be changed
 * together.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

#include "platform/net/CurlHttpClient.h"
#include "tests/platform/host/LogCapture.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/platform/net/NetTestSupport.h"

namespace ts {
namespace {

using namespace std::chrono_literals;
using testing_support::Fetch;
using testing_support::LoopbackServer;
using Connection = LoopbackServer::Connection;

class CurlHttpClientTest : public ::testing::Test {
protected:
    // Common routes for the tests. /missing is deliberately absent from them, as the server
    // answers an unknown path with its own 404.
    void SetUp() override {
        server.Route("/hello",
                     [](Connection& c) { c.Respond(200, "hello world", "Content-Type: text/plain\r\n"); });
        server.Route("/empty", [](Connection& c) { c.Respond(200, ""); });
        server.Route("/error", [](Connection& c) { c.Respond(500, "it broke"); });
        server.Route("/to-hello", [](Connection& c) { c.Respond(302, "", "Location: /hello\r\n"); });
        server.Route("/no-location", [](Connection& c) { c.Respond(302, "moved, but where"); });
        // /r/N redirects N times before answering.
        for (int n = 0; n <= 5; ++n) {
            // n is captured by value because the handler runs later on a server thread, when the
            // loop variable is gone.
            server.Route("/r/" + std::to_string(n), [n](Connection& c) {
                if (n == 0) {
                    c.Respond(200, "end of chain");
                } else {
                    c.Respond(301, "", "Location: /r/" + std::to_string(n - 1) + "\r\n");
                }
            });
        }
    }

    // Declared before the server and so destroyed after it: the server's threads have been joined
    // by the time the capture ends.
    testing_support::LogCapture log;
    LoopbackServer server;
};

TEST_F(CurlHttpClientTest, AnswersTextStatusErrorsAndRedirects) {
    CurlHttpClient client;
    const struct {
        const char* path;
        HttpError error;
        long status;
        const char* body;
        // Where the chain ended. From /r/4 the client follows three redirects, to /r/3, /r/2 and
        // /r/1; the 301 from /r/1 would be the fourth, so the result keeps that address and
        // status.
        const char* finalPath;
    } cases[] = {
        {"/hello", HttpError::None, 200, "hello world", "/hello"},
        {"/empty", HttpError::None, 200, "", "/empty"},
        {"/missing", HttpError::Status, 404, "no such page", "/missing"},
        {"/error", HttpError::Status, 500, "it broke", "/error"},
        {"/to-hello", HttpError::None, 200, "hello world", "/hello"},
        {"/no-location", HttpError::Status, 302, "moved, but where", "/no-location"},
        {"/r/3", HttpError::None, 200, "end of chain", "/r/0"},  // as many redirects as allowed
        {"/r/4", HttpError::TooManyRedirects, 301, "", "/r/1"},
    };
    for (const auto& c : cases) {
        auto out = Fetch(client, server.Url(c.path));
        EXPECT_EQ(out.callbacks, 1) << c.path;
        EXPECT_EQ(out.result.error, c.error) << c.path << ": " << out.result.reason;
        EXPECT_EQ(out.result.status, c.status) << c.path;
        // No promise is made about the body when redirects run out, so the table's entry for that
        // row is not compared.
        if (c.error != HttpError::TooManyRedirects) {
            EXPECT_EQ(out.result.body, c.body) << c.path;
        }
        EXPECT_EQ(out.result.url, server.Url(c.finalPath)) << c.path;
    }
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(CurlHttpClientTest, RunsManyRequestsAtOnceAndKeepsResultsOnTheHandle) {
    CurlHttpClient client;
    std::vector<HttpHandle> handles;
    int callbacks = 0;
    for (int i = 0; i < 8; ++i) {
        // Even requests take two redirects and odd ones none, so they may finish in any order.
        // Checking by index below shows that each handle holds its own answer.
        handles.push_back(
            client.GetText(server.Url(i % 2 ? "/hello" : "/r/2"), [&](HttpResult&) { ++callbacks; }));
    }
    // All eight still count as pending, since nothing has polled the client after they were made.
    EXPECT_EQ(client.PendingCount(), 8u);
    // Bounded at 5000 rounds of at least 1 ms, so a lost answer fails the ASSERT below and does
    // not hang the test.
    for (int i = 0; i < 5000 && callbacks < 8; ++i) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(callbacks, 8);
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(handles[i]->Done());
        // The callbacks took their result by reference and moved nothing out, so the body can
        // still be read from the handle.
        EXPECT_EQ(handles[i]->Result().body, i % 2 ? "hello world" : "end of chain");
    }
}

TEST_F(CurlHttpClientTest, BodiesOverTheCapAreCutOff) {
    std::atomic<size_t> streamed{0};
    // 64 MiB against a cap of 1 MiB, enough to tell a transfer that was stopped from one that ran
    // to its end.
    constexpr size_t kStreamTotal = size_t{64} << 20;
    server.Route("/announced", [](Connection& c) {
        // Announces 5 MiB and sends none of it, so the refusal has to come from the header.
        // Waiting for the body would take up to 3 s and miss the 1500 ms limit below.
        c.Send("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 5242880\r\n\r\n");
        c.Wait(3s);  // the client must not wait for a body it will refuse
    });
    server.Route("/stream", [&](Connection& c) {
        c.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        const std::string chunk(64 << 10, 'x');
        for (size_t sent = 0; sent < kStreamTotal; sent += chunk.size()) {
            // Send fails once the client has dropped the connection, which ends the loop early.
            if (!c.Send(chunk)) break;
        }
        streamed = c.Sent();
    });
    const std::string exact(size_t{1} << 20, 'y');
    server.Route("/exact", [&](Connection& c) { c.Respond(200, exact); });
    // Sent without a Content-Length, so the cap can only be applied by counting bytes as they
    // arrive. Exactly 1 MiB passes and one byte more is refused.
    server.Route("/exact-unannounced", [&](Connection& c) { c.Respond(200, exact, {}, false); });
    server.Route("/one-over", [&](Connection& c) { c.Respond(200, exact + "z", {}, false); });

    HttpLimits limits;
    limits.totalTimeout = 5s;
    CurlHttpClient client(limits);

    auto announced = Fetch(client, server.Url("/announced"));
    EXPECT_EQ(announced.result.error, HttpError::TooLarge) << announced.result.reason;
    EXPECT_LT(announced.took, 1500ms);

    auto streamedOut = Fetch(client, server.Url("/stream"));
    EXPECT_EQ(streamedOut.result.error, HttpError::TooLarge) << streamedOut.result.reason;
    EXPECT_NE(streamedOut.result.reason.find("1 MiB"), std::string::npos);
    EXPECT_LE(streamedOut.result.body.size(), size_t{1} << 20);
    // The handler stores its count only after its loop ends, which may be later than the client's
    // result. This waits up to about 2 s for it.
    for (int i = 0; i < 200 && streamed == 0; ++i) std::this_thread::sleep_for(10ms);
    // Needed because a count that was never stored would be 0 and pass the next check.
    EXPECT_GT(streamed.load(), 0u);
    // Compared with the total and not with the cap: the count includes bytes that the system's
    // socket buffers took but the client never read.
    EXPECT_LT(streamed.load(), kStreamTotal) << "the transfer went on after the cap";

    EXPECT_EQ(Fetch(client, server.Url("/exact")).result.body.size(), exact.size());
    EXPECT_EQ(Fetch(client, server.Url("/exact-unannounced")).result.body.size(), exact.size());
    EXPECT_EQ(Fetch(client, server.Url("/one-over")).result.error, HttpError::TooLarge);
}

TEST_F(CurlHttpClientTest, SlowServersRunIntoTheTimeout) {
    // The first server says nothing at all; the next sends 10 of its 100 announced bytes and then
    // stalls.
    server.Route("/silent", [](Connection& c) { c.Wait(3s); });
    server.Route("/half", [](Connection& c) {
        c.Send("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 100\r\n\r\nfirst half");
        c.Wait(3s);
    });
    // Each hop is quick but the chain as a whole is not.
    server.Route("/slow-hop", [](Connection& c) {
        c.Wait(150ms);
        c.Respond(302, "", "Location: /slow-hop\r\n");
    });
    HttpLimits limits;
    // Two hops of 150 ms use up the 300 ms. A hundred allowed redirects would take 15 s, so the
    // time limit is met long before the redirect limit.
    limits.totalTimeout = 300ms;
    limits.maxRedirects = 100;
    CurlHttpClient client(limits);
    for (const char* path : {"/silent", "/half", "/slow-hop"}) {
        auto out = Fetch(client, server.Url(path));
        EXPECT_EQ(out.callbacks, 1) << path;
        EXPECT_EQ(out.result.error, HttpError::Timeout) << path << ": " << out.result.reason;
        EXPECT_GE(out.took, 250ms) << path;
        // Shorter than the 3 s the handlers wait, so a client that merely waited for the server to
        // hang up would fail.
        EXPECT_LT(out.took, 2000ms) << path;
    }
}

TEST_F(CurlHttpClientTest, RefusedAddressesNeverReachTheNetwork) {
    // Listens on a loopback address that is not on the allowed list, so a connection would show.
    LoopbackServer elsewhere("127.0.0.2");
    elsewhere.Route("/", [](Connection& c) { c.Respond(200, "should not be fetched"); });
    server.Route("/to-elsewhere",
                 [&](Connection& c) { c.Respond(302, "", "Location: " + elsewhere.Url("/") + "\r\n"); });
    server.Route("/to-file", [](Connection& c) { c.Respond(302, "", "Location: file:///etc/passwd\r\n"); });

    CurlHttpClient client;
    const std::string refused[] = {
        elsewhere.Url("/"),
        "http://example.org/promo.html",
        "ftp://127.0.0.1/x",
        "file:///etc/passwd",
        "gopher://127.0.0.1/",
        "http://127.0.0.1.example.org/",
        "https://exa mple.org/",
        "not an address",
        "",
    };
    for (const auto& url : refused) {
        auto out = Fetch(client, url);
        // A refusal is still reported through the callback, once, as any other result is.
        EXPECT_EQ(out.callbacks, 1) << url;
        EXPECT_EQ(out.result.error, HttpError::Refused) << url << ": " << out.result.reason;
    }
    // The first address is allowed here and the redirect target is not, so the check must be
    // repeated at each hop.
    for (const char* path : {"/to-elsewhere", "/to-file"}) {
        auto out = Fetch(client, server.Url(path));
        EXPECT_EQ(out.result.error, HttpError::Refused) << path << ": " << out.result.reason;
    }
    // The server counts a connection when it accepts it, before reading a request, so even a
    // connection that sent nothing would show.
    EXPECT_EQ(elsewhere.Connections(), 0);
    EXPECT_GE(log.Count("Http: refused 'http://example.org/promo.html'", "need https"), 1);
}

TEST_F(CurlHttpClientTest, CancelledRequestsNeverCallBack) {
    server.Route("/slow", [](Connection& c) {
        c.Wait(300ms);
        c.Respond(200, "late");
    });
    CurlHttpClient client;
    int callbacks = 0;
    auto count = [&](HttpResult&) { ++callbacks; };

    HttpHandle slow = client.GetText(server.Url("/slow"), count);
    client.Poll();
    slow->Cancel();
    HttpHandle refused = client.GetText("http://example.org/", count);
    // A refused request has its answer outstanding until a poll, and cancelling must drop that
    // too.
    refused->Cancel();
    EXPECT_EQ(client.PendingCount(), 0u);
    // Twice the 300 ms the server waits, so a late answer would have time to arrive and be
    // counted.
    testing_support::PollFor(client, 600ms);
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(slow->Cancelled());
    EXPECT_FALSE(slow->Done());

    // A callback cancelling a sibling: whichever finishes first, only one answer arrives.
    HttpHandle a, b;
    // b is still empty here. Capturing it by reference works because callbacks run while polling,
    // and by then both handles are assigned.
    a = client.GetText(server.Url("/hello"), [&](HttpResult&) {
        ++callbacks;
        b->Cancel();
    });
    b = client.GetText(server.Url("/hello"), [&](HttpResult&) {
        ++callbacks;
        a->Cancel();
    });
    testing_support::PollFor(client, 500ms);
    EXPECT_EQ(callbacks, 1);

    // Cancel after the answer changes nothing.
    a->Cancel();
    b->Cancel();
    // One request finished and the other was cancelled, but which is which is left open.
    EXPECT_TRUE(a->Done() || b->Done());
}

TEST_F(CurlHttpClientTest, DestroyingTheClientDropsPendingRequestsSilently) {
    server.Route("/slow", [](Connection& c) { c.Wait(2s); });
    int callbacks = 0;
    HttpHandle h;
    {
        CurlHttpClient client;
        // The server holds its answer for 2 s, so the request is still pending when the client is
        // destroyed at the end of this block.
        h = client.GetText(server.Url("/slow"), [&](HttpResult&) { ++callbacks; });
        client.Poll();
    }
    EXPECT_EQ(callbacks, 0);
    h->Cancel();  // the handle outlives its client safely
}

}  // namespace
}  // namespace ts
