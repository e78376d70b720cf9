// The cross-promotion button against canned and hostile answers: the record's reading ("show" in its
// letter cases, the &quot; form, too few pieces, a record that is not an object), failed pages and icons,
// oversized bodies and icons, links that are not http or https, a page that never answers, no address;
// then the real HTTP client against a loopback server.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include <chrono>
#include <thread>

#include "platform/host/RecordingUrlOpener.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/log/Log.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/PushAdButton.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/platform/net/NetTestSupport.h"
#include "tests/support/TestGame.h"

namespace ts {
namespace {

constexpr const char* kPage = "https://promo.example.test/page";
constexpr const char* kIcon = "https://promo.example.test/icon.png";
constexpr const char* kLink = "https://store.example.test/game";

// Joins the fields into JSON without escaping, so arguments must not contain quotes or
// backslashes. show is written as a string, not as a JSON boolean.
std::string Record(std::string_view show, std::string_view link = kLink, std::string_view icon = kIcon) {
    return "{\"show\":\"" + std::string(show) + "\",\"link\":\"" + std::string(link) + "\",\"icon\":\"" +
           std::string(icon) + "\"}";
}
// Splitting at "$" gives ad, v1, promo and then the record, which is the fourth piece and the one
// ParseRecord reads.
std::string Page(const std::string& record) {
    return "ad$v1$promo$" + record;
}

SurfacePtr Picture(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

// Collects log lines while it lives. The sink holds a pointer to this object, so the destructor
// has to remove it. Has matches any part of a line.
class Lines {
public:
    Lines() {
        id_ = AddLogSink([this](LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    ~Lines() { RemoveLogSink(id_); }
    bool Has(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int id_;
};

// pageUrl is a static, set to the test page before a button is made and put back to the built-in
// address afterwards. Requests and opened links go to the fakes below unless a test installs its
// own client; replies arrive as the tests run frames.
class PushAdButtonTest : public ::testing::Test {
protected:
    PushAdButtonTest() {
        SetLogToStderr(false);
        PushAdButton::pageUrl = kPage;
    }
    ~PushAdButtonTest() override {
        PushAdButton::pageUrl = std::string(build::kPromotionUrl);
        SetLogToStderr(true);
    }
    // The button as a panel has it: an image, a button and a child image "Image".
    PushAdButton* MakeButton(Node* parent = nullptr) {
        Node* n = (parent ? parent : game.root())->CreateChild("PushAd");
        n->SetSize({140, 140});
        n->AddComponent<Image>();
        n->AddComponent<Button>();
        n->CreateChild("Image")->AddComponent<Image>();
        return n->AddComponent<PushAdButton>();
    }
    static Image* Main(PushAdButton* b) { return b->node()->GetComponent<Image>(); }
    static Image* Child(PushAdButton* b) { return b->node()->Find("Image")->GetComponent<Image>(); }
    // Needs full alpha, touches on, and the downloaded picture as sprite, recognised by its name.
    // The main image and its child have to agree, otherwise the check inside fails the test. Not
    // visible is weaker than Hidden, so the tests check both.
    static bool Visible(PushAdButton* b) {
        const bool main = Main(b)->color().a == 1.f && Main(b)->raycastTarget();
        const bool child = Child(b)->color().a == 1.f;
        EXPECT_EQ(main, child);
        return main && Main(b)->sprite() && Main(b)->sprite()->name == "promotion icon";
    }
    // Both images must be transparent and also refuse touches; a transparent image that still took
    // them would block what lies behind.
    static bool Hidden(PushAdButton* b) {
        return Main(b)->color().a == 0.f && Child(b)->color().a == 0.f && !Main(b)->raycastTarget() &&
               !Child(b)->raycastTarget();
    }
    bool Requested(const std::string& url) const {
        for (const auto& r : http.Requests())
            if (r.url == url) return true;
        return false;
    }

    Lines log;
    testing::TestGame game;
    FakeHttpClient http;
    ScopedCurrent<HttpClient> useHttp{http};
    RecordingUrlOpener opener;
    ScopedCurrent<UrlOpener> useOpener{opener};
};

// "false" in any letter case and the empty text mean no; other words mean yes. Nothing is trimmed:
// " false" with its leading space counts as yes.
TEST(PushAdButtonRecord, ShowIsReadByItsText) {
    struct Case {
        const char* text;
        bool show;
    } cases[] = {{"true", true},   {"TRUE", true}, {"True", true}, {"false", false}, {"FALSE", false},
                 {"fAlSe", false}, {"yes", true},  {"1", true},    {"", false},      {" false", true}};
    for (const Case& c : cases) EXPECT_EQ(PushAdButton::ShowFromText(c.text), c.show) << "'" << c.text << "'";
}

// Pieces are counted by "$", empty ones included, so "$$$" before the record is enough, and pieces
// after the fourth are ignored. An absent show reads as empty text and so as false; a JSON true or
// null is taken as the text "true" or "null".
TEST(PushAdButtonRecord, TheFourthPieceIsTheRecord) {
    SetLogToStderr(false);
    struct Case {
        std::string body;
        bool ok;
        bool show;
        std::string link;
    } cases[] = {
        {Page(Record("true")), true, true, kLink},
        {"a$b$c$" + Record("true") + "$trailing$pieces", true, true, kLink},
        // Three short pieces, each ended by "$", then the record with &quot; for every double quote.
        {"x$y$z${&quot;show&quot;:&quot;TRUE&quot;,&quot;link&quot;:&quot;https://a.test/b&quot;}", true,
         true, "https://a.test/b"},
        {"$$$" + Record("false"), true, false, kLink},
        {"a$b$" + Record("true"), false, false, ""},  // three pieces
        {Record("true"), false, false, ""},
        {"", false, false, ""},
        {"a$b$c$[1, 2]", false, false, ""},
        {"a$b$c$\"text\"", false, false, ""},
        {"a$b$c$not json", false, false, ""},
        {"a$b$c${\"link\":\"https:\\/\\/a.test\\/x\"}", true, false, "https://a.test/x"},  // absent show
        {"a$b$c${\"show\":true,\"link\":null}", true, true, "null"},
    };
    for (const Case& c : cases) {
        std::string why;
        auto r = PushAdButton::ParseRecord(c.body, &why);
        ASSERT_EQ(r.has_value(), c.ok) << c.body;
        if (!r) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_EQ(r->show, c.show) << c.body;
        EXPECT_EQ(r->link, c.link) << c.body;
    }
    SetLogToStderr(true);
}

// The scheme may be in any letter case. A space refuses the link, even in front, and a bare
// "https:" with nothing after it is refused too.
TEST(PushAdButtonRecord, OnlyHttpAndHttpsLinksAreOpened) {
    struct Case {
        const char* link;
        bool ok;
    } cases[] = {{"https://store.test/x", true},    {"HTTP://store.test/x", true},
                 {"javascript:alert(1)", false},    {"file:///etc/passwd", false},
                 {"mailto:a@b.test", false},        {"intent://x#Intent;end", false},
                 {"https://store.test/a b", false}, {"", false},
                 {" https://store.test/x", false},  {"https:", false}};
    for (const Case& c : cases) EXPECT_EQ(PushAdButton::IsPromotionLink(c.link), c.ok) << c.link;
}

// Each case runs page, icon and tap from start to end. visible and handler are separate: a good
// record whose icon fails, is too large or comes over plain http leaves the button invisible but
// keeps its link. A refused record gives neither, and the icon is not requested.
TEST_F(PushAdButtonTest, PagesAndIconsDecideWhetherItShows) {
    enum class Icon { Fine, Fails, Huge, NotAsked };
    struct Case {
        const char* what;
        // The oversized page starts with a good record and adds more than 71680 bytes, so its
        // length alone, past the limit of 65536, refuses it.
        std::string body;
        long status;
        // NotAsked means that kIcon must not appear among the requests at all.
        Icon icon;
        bool visible;
        bool handler;  // tapping opens the link
        const char* logged;
    } cases[] = {
        {"good record", Page(Record("true")), 200, Icon::Fine, true, true, "promotion page: ad$v1$promo$"},
        {"show in capitals", Page(Record("TRUE")), 200, Icon::Fine, true, true, nullptr},
        {"any other word", Page(Record("sure")), 200, Icon::Fine, true, true, nullptr},
        {"false", Page(Record("False")), 200, Icon::NotAsked, false, false, nullptr},
        {"FALSE", Page(Record("FALSE")), 200, Icon::NotAsked, false, false, nullptr},
        {"empty show", Page(Record("")), 200, Icon::NotAsked, false, false, nullptr},
        {"too few pieces", "a$b$" + Record("true"), 200, Icon::NotAsked, false, false, "3 piece(s)"},
        {"not an object", "a$b$c$[\"show\"]", 200, Icon::NotAsked, false, false, "not a JSON object"},
        {"error status", Page(Record("true")), 404, Icon::NotAsked, false, false,
         "no promotion record: status"},
        {"icon fails", Page(Record("true")), 200, Icon::Fails, false, true, "no promotion icon"},
        {"icon too large", Page(Record("true")), 200, Icon::Huge, false, true, "600 x 600"},
        {"oversized page", Page(Record("true")) + "$" + std::string(70 * 1024, 'x'), 200, Icon::NotAsked,
         false, false, "more than 65536"},
        {"javascript link", Page(Record("true", "javascript:alert(1)")), 200, Icon::NotAsked, false, false,
         "only http and https links"},
        {"file link", Page(Record("true", "file:///etc/passwd")), 200, Icon::NotAsked, false, false,
         "only http and https links"},
        {"icon over plain http", Page(Record("true", kLink, "http://promo.example.test/icon.png")), 200,
         Icon::NotAsked, false, true, "no promotion icon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.lines.clear();
        http.AnswerText(kPage, c.body, c.status);
        if (c.icon == Icon::Fine) http.AnswerPicture(kIcon, Picture(64, 48));
        if (c.icon == Icon::Huge) http.AnswerPicture(kIcon, Picture(600, 600));
        if (c.icon == Icon::Fails) http.AnswerError(kIcon, HttpError::Network);
        // The opener is shared by the cases, so the tap is judged by the increase.
        const size_t before = opener.Opened().size();
        PushAdButton* button = MakeButton();
        // Enough frames for the page's answer and then for the icon, which is requested after the
        // page has been read.
        game.Frames(6);
        EXPECT_EQ(Visible(button), c.visible);
        if (!c.visible) {
            EXPECT_TRUE(Hidden(button));
        }
        EXPECT_EQ(Requested(kIcon), c.icon != Icon::NotAsked);
        EXPECT_EQ(button->link().empty(), !c.handler);
        // Click runs the handlers directly, without a touch on the screen, so it also reaches a
        // button that is invisible and takes no touches.
        button->node()->GetComponent<Button>()->Click();
        EXPECT_EQ(opener.Opened().size(), before + (c.handler ? 1 : 0));
        if (c.handler) {
            EXPECT_EQ(opener.Opened().back(), kLink);
        }
        if (c.logged) {
            EXPECT_TRUE(log.Has(c.logged)) << c.logged;
        }
        Destroy(button->node());
        game.Frames(1);
        // A new value drops the answers and the request list; useHttp refers to this same object,
        // so it stays the current client.
        http = FakeHttpClient();
    }
}

TEST_F(PushAdButtonTest, ShownButtonOpensItsLinkWhenTappedAndPulses) {
    http.AnswerText(kPage, Page(Record("true")));
    http.AnswerPicture(kIcon, Picture(128, 128));
    PushAdButton* button = MakeButton();
    game.Frames(1);
    EXPECT_TRUE(Hidden(button)) << "invisible until the icon arrives";
    game.Frames(3);
    ASSERT_TRUE(Visible(button));
    game.Tap(button->node());
    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_EQ(opener.Opened()[0], kLink);
    EXPECT_EQ(Main(button)->sprite()->width, 128);

    // The shown button pulses between 0.9 and 1.1, for ever.
    float low = 2, high = 0;
    // low and high start outside the range, so the first frame replaces both; 240 frames must
    // cover both ends of the swing.
    for (int i = 0; i < 240; ++i) {
        game.Frames(1);
        low = std::min(low, button->node()->localScale().x);
        high = std::max(high, button->node()->localScale().x);
    }
    EXPECT_NEAR(low, 0.9f, 0.02);
    EXPECT_NEAR(high, 1.1f, 0.02);
    Destroy(button->node());
    game.Frames(1);

    // A hidden button stands still: nothing on screen is redrawn for it.
    http.AnswerText(kPage, Page(Record("false")));
    button = MakeButton();
    game.Frames(1);
    for (int i = 0; i < 4; ++i) {
        game.Advance(0.5f);
        EXPECT_FLOAT_EQ(button->node()->localScale().x, 1.f);
    }
}

// Behind is made first and is larger than the button, 400 against 140, so it lies under it and
// gets a tap that the button lets pass. Its single click shows that the hidden images refuse
// touches.
TEST_F(PushAdButtonTest, HiddenButtonLetsTapsThrough) {
    Node* behind = game.root()->CreateChild("Behind");
    behind->SetSize({400, 400});
    behind->AddComponent<Image>();
    int clicks = 0;
    behind->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    http.AnswerText(kPage, Page(Record("false")));
    PushAdButton* button = MakeButton();
    game.Frames(4);
    game.Tap(button->node());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(opener.Opened().empty());
}

// An empty pageUrl keeps the button hidden without asking the network; the reason is logged.
TEST_F(PushAdButtonTest, NoAddressMeansNoRequest) {
    PushAdButton::pageUrl.clear();
    PushAdButton* button = MakeButton();
    game.Frames(4);
    EXPECT_TRUE(http.Requests().empty());
    EXPECT_TRUE(Hidden(button));
    EXPECT_TRUE(log.Has("no promotion address is set"));
}

TEST_F(PushAdButtonTest, APageThatNeverAnswersIsGivenUp) {
    http.SetHeld(true);
    PushAdButton* button = MakeButton();
    game.Frames(2);
    ASSERT_EQ(http.PendingCount(), 1u);
    // One second short of the limit of 15 the request is still alive; another 1.5 seconds pass the
    // limit and it is cancelled.
    game.Advance(PushAdButton::kRequestSeconds - 1);
    EXPECT_EQ(http.PendingCount(), 1u);
    game.Advance(1.5f);
    EXPECT_EQ(http.PendingCount(), 0u) << "cancelled";
    EXPECT_TRUE(log.Has("no answer within 15 s"));
    EXPECT_TRUE(Hidden(button));
}

// A pending request must not outlive its button, or its callback would reach a destroyed
// component. Letting the held answers go and polling once more shows that nothing runs late.
TEST_F(PushAdButtonTest, DestroyedWhileWaitingCancelsTheRequest) {
    http.SetHeld(true);
    http.AnswerText(kPage, Page(Record("true")));
    PushAdButton* button = MakeButton();
    game.Frames(2);
    ASSERT_EQ(http.PendingCount(), 1u);
    Destroy(button->node());
    game.Frames(2);
    EXPECT_EQ(http.PendingCount(), 0u);
    http.SetHeld(false);
    http.Poll();
    EXPECT_TRUE(opener.Opened().empty());
}

// The real client and a server on this machine: the same reading over HTTP, and the client's own cap on
// an oversized page.
TEST_F(PushAdButtonTest, OverTheRealClient) {
    using Connection = testing_support::LoopbackServer::Connection;
    testing_support::LoopbackServer server;
    const std::string icon = testing_support::EncodePicture(64, 64, "png");
    server.Route("/icon.png", [&](Connection& c) { c.Respond(200, icon, "Content-Type: image/png\r\n"); });
    server.Route("/promo", [&](Connection& c) {
        c.Respond(200, "x$y$z$" + Record("True", kLink, server.Url("/icon.png")));
    });
    // 2 << 20 is 2097152 bytes, far past what the client accepts, so the refusal comes from the
    // client, with the log line checked at the end.
    server.Route("/huge", [&](Connection& c) { c.Respond(200, std::string(2 << 20, '$')); });
    server.Route("/gone", [](Connection& c) { c.Respond(500, "down"); });
    CurlHttpClient client;
    ScopedCurrent<HttpClient> useClient(client);

    struct Case {
        const char* path;
        bool visible;
    } cases[] = {{"/promo", true}, {"/huge", false}, {"/gone", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        PushAdButton::pageUrl = server.Url(c.path);
        PushAdButton* button = MakeButton();
        // Frames with a little wall time each, until nothing is in flight.
        for (int i = 0; i < 600; ++i) {
            game.Frames(1);
            // The first frames are let pass because the button may not have sent its request yet,
            // and zero pending would look like the end. With 600 rounds of 5 ms the wait is
            // limited to about three seconds plus the frames' own time.
            if (i > 2 && client.PendingCount() == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        game.Frames(2);
        EXPECT_EQ(Visible(button), c.visible);
        // Both failures strike the page, so no link is stored; with a failed icon the link would
        // be kept although the button stays invisible.
        EXPECT_EQ(button->link().empty(), !c.visible);
        Destroy(button->node());
        game.Frames(1);
    }
    EXPECT_TRUE(log.Has("no promotion record: too large"));
}

}  // namespace
}  // namespace ts
