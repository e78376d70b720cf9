/*
 * Tests the fake client that answers from prepared replies without a network. A test queues
 * replies by address, makes requests, and receives the results during Poll. While the client is
 * held, Poll delivers nothing, which lets a test look at pending requests and cancel them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/FakeHttpClient.h"
#include "tests/platform/net/NetTestSupport.h"

namespace ts {
namespace {

TEST(FakeHttpClient, AnswersFromItsQueuesAtPollInOrder) {
    FakeHttpClient client;
    const std::string page = "https://promo.example.org/page";
    client.AnswerText(page, "first");
    // Replies for one address are used up in order: the first request gets "first", the second
    // this 404, and the third finds none left and ends as a Network error.
    client.AnswerText(page, "gone", 404);
    client.AnswerError("https://promo.example.org/down", HttpError::Timeout);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    // SurfacePtr takes ownership of the surface, so the test does not free it.
    client.AnswerPicture("https://promo.example.org/icon.png", SurfacePtr(icon));

    std::vector<HttpResult> results;
    // Moves the result out of the client's hands, so the picture belongs to the vector afterwards.
    auto keep = [&](HttpResult& r) { results.push_back(std::move(r)); };
    client.GetText(page, keep);
    client.GetText(page, keep);
    client.GetText(page, keep);  // the queue is empty by now
    client.GetText("https://promo.example.org/down", keep);
    client.GetPicture("https://promo.example.org/icon.png", keep);
    client.GetText("http://promo.example.org/plain", keep);  // plain http off loopback

    EXPECT_TRUE(results.empty()) << "answers wait for Poll";
    // The request without a reply and the one to be refused count as well; they too are settled in
    // Poll.
    EXPECT_EQ(client.PendingCount(), 6u);
    client.Poll();
    ASSERT_EQ(results.size(), 6u);
    EXPECT_TRUE(results[0].Ok());
    EXPECT_EQ(results[0].body, "first");
    EXPECT_EQ(results[1].error, HttpError::Status);
    EXPECT_EQ(results[1].status, 404);
    EXPECT_EQ(results[1].body, "gone");
    EXPECT_EQ(results[2].error, HttpError::Network);
    EXPECT_EQ(results[3].error, HttpError::Timeout);
    ASSERT_NE(results[4].picture, nullptr);
    EXPECT_EQ(results[4].picture->w, 4);
    EXPECT_EQ(results[5].error, HttpError::Refused);
    // Refused requests are recorded like the others. Index 4 is the GetPicture call.
    EXPECT_EQ(client.Requests().size(), 6u);
    EXPECT_TRUE(client.Requests()[4].picture);
}

TEST(FakeHttpClient, HeldRequestsWaitAndCancelledOnesStaySilent) {
    FakeHttpClient client;
    client.AnswerText("https://a.example.org/", "a");
    client.AnswerText("https://b.example.org/", "b");
    int callbacks = 0;
    client.SetHeld(true);
    auto a = client.GetText("https://a.example.org/", [&](HttpResult&) { ++callbacks; });
    auto b = client.GetText("https://b.example.org/", [&](HttpResult&) { ++callbacks; });
    client.Poll();
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(a->Pending());
    b->Cancel();
    // A cancelled request leaves the count at once, even while the client is held.
    EXPECT_EQ(client.PendingCount(), 1u);
    client.SetHeld(false);
    client.Poll();
    // The second poll shows that an answer is delivered only once.
    client.Poll();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(a->Result().body, "a");
    EXPECT_TRUE(b->Cancelled());
}

}  // namespace
}  // namespace ts
