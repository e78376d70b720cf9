// The automation driver in-process, against a small scene: each command's effect, path matching,
// and the report of the first failing line.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Driver.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/host/SdlLocale.h"
#include "platform/host/SystemClock.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "platform/time/GameLoop.h"
#include "platform/time/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Text.h"

namespace ts {
namespace {

// Sums the drags it receives.
class DragPad : public Cloneable<DragPad>,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
public:
    void OnBeginDrag(PointerEvent&) override { ++begins; }
    // Assigned, not added: the offset from the press point already covers the whole drag, so the
    // last event leaves the total.
    void OnDrag(PointerEvent& e) override { moved = e.position - e.pressPosition; }
    void OnEndDrag(PointerEvent&) override { ++ends; }
    int begins = 0, ends = 0;
    Vec2 moved;
};

// Scales its node by the change of distance between two touches, as the game's zoom does.
class PinchZoom : public Cloneable<PinchZoom> {
protected:
    void Update() override {
        Input* in = Input::Current();
        // Lifting a finger clears the start distance, so the next pinch measures from its own
        // beginning and from the scale reached by then.
        if (!in || in->touchCount() < 2) {
            startDistance_ = 0;
            return;
        }
        float d = (in->touch(0).position - in->touch(1).position).Length();
        // First frame of a pinch: distance and scale are remembered, and the factor below is 1, so
        // the node does not jump.
        if (startDistance_ == 0) {
            startDistance_ = d;
            startScale_ = node()->localScale().x;
        }
        // Always relative to the start, so rounding does not pile up over the frames. From scale
        // 1, touches that go from 100 to 150 apart give 1.5.
        float s = startScale_ * d / startDistance_;
        node()->SetLocalScale({s, s, 1});
    }

private:
    // A start distance of 0 marks that no pinch is under way.
    float startDistance_ = 0, startScale_ = 1;
};

// Logs when the back key goes down.
class BackKey : public Cloneable<BackKey> {
protected:
    void Update() override {
        if (Input::Current()->GetKeyDown(kBackKey)) LogInfo("back pressed");
    }
};

// Builds one canvas with a button, two nodes of the same name, a drag target and a pinch target.
// The tests below depend on these positions, sizes and colours, and on the order in which the
// children are created.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogToStderr(false);
        Node* canvas = loop.world().root()->CreateChild("Canvas");
        canvas->SetSize({1080, 1920});
        Node* panel = canvas->CreateChild("Panel(Clone)");
        panel->SetSize({1080, 1920});

        Node* start = panel->CreateChild("Start");
        // The centre, not a corner: the button covers x from -350 to -50 and y from 240 to 360.
        // That is why "tap -200 300" hits it and why the dump shows its rect at -350, 240.
        start->SetLocalPosition({-200, 300, 0});
        start->SetSize({300, 120});
        // Three different channels, so a mixed-up order shows. On a scale of 255 they are 255,
        // 127.5 and 63.75, the second form that the colour check is tried with.
        start->AddComponent<Image>()->SetColor({1, 0.5f, 0.25f, 1});
        Button* button = start->AddComponent<Button>();
        Text* label = start->CreateChild("Label")->AddComponent<Text>();
        label->SetText("Start");
        // The label does not take the pointer, which leaves the button's own image to be hit.
        label->SetRaycastTarget(false);
        button->onClick().AddListener([this, label] {
            ++clicks;
            label->SetText("Clicked " + std::to_string(clicks));
        });

        // Two nodes of one name: the first is inactive, so paths mean the second.
        Node* first = panel->CreateChild("Item");
        first->SetActive(false);
        first->SetLocalPosition({0, -100, 0});
        Node* second = panel->CreateChild("Item");
        second->SetLocalPosition({0, -300, 0});
        second->SetLocalScale({2, 2, 1});

        Node* pad = panel->CreateChild("Pad");
        pad->SetLocalPosition({200, 0, 0});
        pad->SetSize({400, 400});
        pad->AddComponent<Image>();
        drag = pad->AddComponent<DragPad>();

        Node* picture = panel->CreateChild("Picture");
        picture->SetLocalPosition({0, -600, 0});
        picture->SetSize({500, 300});
        // No Image is needed here, because PinchZoom reads the touches from Input and not through
        // pointer events.
        picture->AddComponent<PinchZoom>();
        panel->AddComponent<BackKey>();
        // Runs one frame, so that every script starts on a scene that has already been stepped.
        loop.Step(Driver::kFrame);
    }

    // Empties both streams first, so after a call they hold the output of that script alone. The
    // tests that search a report rely on this. There is no renderer among the arguments, which the
    // screenshot case below expects to be reported.
    int Run(const std::string& script) {
        out.str("");
        err.str("");
        Driver driver({&loop, nullptr, &clock, &locale, nullptr}, out, err);
        return driver.Run(script, "test.script");
    }

    GameLoop loop;
    SystemClock clock;
    SdlLocale locale;
    MemoryPrefsStore prefs;
    // Makes `prefs` the current store for the length of a test. It holds a reference, so it has to
    // be declared after `prefs` and be destroyed before it.
    ScopedCurrent<PrefsStore> usePrefs{prefs};
    std::ostringstream out, err;
    int clicks = 0;
    // Not owned: the component belongs to the "Pad" node in the loop's world.
    DragPad* drag = nullptr;
};

TEST_F(DriverTest, TapClicksAndExpectationsPass) {
    // The text is asked for both on the button and on its Label, so a path may name the parent of
    // the node that carries the text. The checks on Item only hold for the second one, which is
    // active and has scale 2.
    EXPECT_EQ(Run("# a comment, then a blank line\n"
                  "\n"
                  "expect text Canvas/Panel(Clone)/Start \"Start\"\n"
                  "tap Canvas/Panel(Clone)/Start\n"
                  "expect text Canvas/*/Start/Label \"Clicked 1\"\n"
                  "tap -200 300\n"
                  "expect text Canvas/*/Start \"Clicked 2\"\n"
                  "expect active Canvas/Panel(Clone)/Item true\n"
                  "expect scale Canvas/Panel(Clone)/Item 2\n"
                  "expect exists */*/Pad\n"
                  "expect missing Canvas/Nothing\n"
                  "expect color Canvas/Panel(Clone)/Start 1 0.5 0.25 1\n"
                  "expect color Canvas/Panel(Clone)/Start 255 127.5 63.75 255\n"
                  "advance 0.5\n"
                  "frames 3\n"),
              0)
        << err.str();
    // One click came from the tap by path and one from the tap by coordinates.
    EXPECT_EQ(clicks, 2);
}

TEST_F(DriverTest, PathsPreferTheFirstActiveMatch) {
    Driver driver({&loop, nullptr, &clock, &locale, nullptr}, out, err);
    Node* item = driver.Find("Canvas/Panel(Clone)/Item");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->activeInHierarchy());
    // With every match inactive, the first one is still found, so its inactivity can be expected.
    item->SetActive(false);
    Node* inactive = driver.Find("Canvas/*/Item");
    ASSERT_NE(inactive, nullptr);
    // The children are Start, Item, Item, Pad, Picture, so index 1 is the first Item and not the
    // one found while it was active.
    EXPECT_EQ(inactive->siblingIndex(), 1);
    EXPECT_EQ(Run("expect active Canvas/Panel(Clone)/Item false\n"), 0) << err.str();
    // The two stars stand for the panel and the button.
    EXPECT_EQ(driver.Find("Canvas/*/*/Label")->name(), "Label");
    EXPECT_EQ(driver.Find("Canvas/Start"), nullptr);  // '*' is one segment, never several
}

TEST_F(DriverTest, DragPinchAndKeys) {
    // The log check directly follows the key, because any other expect in between would use up the
    // logged line.
    EXPECT_EQ(Run("drag Canvas/Panel(Clone)/Pad 150 -60 0.25\n"
                  "pinch Canvas/Panel(Clone)/Picture 1.5 0.3\n"
                  "expect scale Canvas/Panel(Clone)/Picture 1.5\n"
                  "key escape\n"
                  "expect log \"back pressed\"\n"),
              0)
        << err.str();
    // However many frames the drag is spread over, it must begin and end exactly once.
    EXPECT_EQ(drag->begins, 1);
    EXPECT_EQ(drag->ends, 1);
    // Half a unit of tolerance, as the pointer's path is computed in floats.
    EXPECT_NEAR(drag->moved.x, 150, 0.5f);
    EXPECT_NEAR(drag->moved.y, -60, 0.5f);
}

TEST_F(DriverTest, PreferencesDateLanguageAndSeed) {
    // "12abc" starts with digits but is no number, so it must be kept whole as text. The date is a
    // leap day, which exists in 2024; the failing cases below try the same day in 2023.
    EXPECT_EQ(Run("prefs set Stage 12\n"
                  "prefs set Name \"Ada L\"\n"
                  "prefs set Code 12abc\n"
                  "expect prefs Stage 12\n"
                  "expect prefs Name \"Ada L\"\n"
                  "expect prefs Code 12abc\n"
                  "prefs del Stage\n"
                  "date 2024-02-29\n"
                  "lang zh-Hant\n"
                  "seed 42\n"),
              0)
        << err.str();
    EXPECT_EQ(prefs.KindOf("Name"), PrefKind::String);
    EXPECT_EQ(prefs.KindOf("Code"), PrefKind::String);
    EXPECT_FALSE(prefs.HasKey("Stage"));
    EXPECT_EQ(clock.Now().ToDate(), (Date{2024, 2, 29}));
    EXPECT_EQ(locale.Language(), DeviceLanguage::ChineseTraditional);
    // The first draw after the script has to equal the first draw after seeding with 42 here. That
    // holds only if the script's seed reached this generator and nothing has drawn from it since.
    // The wide range makes a chance match very unlikely.
    int drawn = Random::Current().Range(0, 1000000);
    Random::Current().Seed(42);
    EXPECT_EQ(Random::Current().Range(0, 1000000), drawn);
}

TEST_F(DriverTest, TheFirstFailingLineIsReportedWithWhatWasExpectedAndFound) {
    struct Case {
        const char* script;
        const char* where;     // "test.script:N: <line>"
        const char* expected;  // part of the expected: line
        const char* found;     // part of the found: line
    };
    // Most cases are a single line. The first has three, to show that the right line number is
    // given and that the run ends with a failure there. The limits of "advance" and "frames" agree
    // at 60 frames a second: 3600 seconds make 216000 frames. A tap with two arguments is read as
    // coordinates, so a path followed by "extra" is reported as a bad canvas x.
    const Case cases[] = {
        {"frames 1\nexpect text Canvas/*/Start \"Stop\"\nframes 1\n", "test.script:2: expect text",
         "\"Stop\"", "\"Start\""},
        {"jump 3\n", "test.script:1: jump 3", "a command", "\"jump\""},
        {"advance soon\n", "test.script:1:", "seconds", "\"soon\""},
        {"frames\n", "test.script:1:", "1 argument(s) after frames", "0"},
        {"advance 1e308\n", "test.script:1:", "seconds, 0 to 3600", "1e308"},
        {"frames 999999999\n", "test.script:1:", "frames, 0 to 216000", "999999999"},
        {"tap Canvas/Panel(Clone)/Stat\n", "test.script:1:", "a node at Canvas/Panel(Clone)/Stat",
         "Canvas/Panel(Clone) has children [Start, Item, Item, Pad, Picture]"},
        {"expect active Canvas/*/Pad false\n", "test.script:1:", "inactive", "active"},
        {"expect missing Canvas/*/Pad\n", "test.script:1:", "no node", "Canvas/Panel(Clone)/Pad"},
        {"expect color Canvas/*/Start 1 1 1 1\n", "test.script:1:", "colour 1 1 1 1", "colour 1 0.5 0.25 1"},
        {"expect scale Canvas/*/Item 1\n", "test.script:1:", "scale 1", "scale 2 2 1"},
        {"expect log \"never logged\"\n", "test.script:1:", "never logged", "no line logged"},
        {"expect text Canvas/*/Start \"Start\n", "test.script:1:", "a closing quote", "inside quotes"},
        {"key hyperspace\n", "test.script:1:", "a key name", "hyperspace"},
        {"expect prefs Missing 1\n", "test.script:1:", "Missing = 1", "no entry"},
        {"date 2023-02-29\n", "test.script:1:", "a real date", "2023-02-29"},
        {"screenshot shot.png\n", "test.script:1:", "a renderer", "none"},
        {"tap Canvas/Panel(Clone)/Item extra\n", "test.script:1:", "a canvas x", "Canvas/Panel(Clone)/Item"},
        {"host IsTablet True\n", "test.script:1:", "IsPad, ShowRwardVideoCallback or ShowVideoCallback",
         "IsTablet"},
        {"expect toggle Canvas/*/Start on\n", "test.script:1:", "a Toggle on", "none"},
        {"expect toggle Canvas/*/Start maybe\n", "test.script:1:", "on or off", "maybe"},
        {"expect vibrated 2\n", "test.script:1:", "2 vibrations", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Run(c.script), 1);
        std::string report = err.str();
        EXPECT_NE(report.find(c.where), std::string::npos) << report;
        // Splits the report at its two labels, so that text in the found part cannot satisfy the
        // check of the expected part, or the other way round. The spaces after "found:" belong to
        // the label.
        size_t e = report.find("expected: "), f = report.find("found:    ");
        // These two must stop the test, since substr throws when it is given npos as its start.
        ASSERT_NE(e, std::string::npos) << report;
        ASSERT_NE(f, std::string::npos) << report;
        EXPECT_NE(report.substr(e, f - e).find(c.expected), std::string::npos) << report;
        EXPECT_NE(report.substr(f).find(c.found), std::string::npos) << report;
    }
}

TEST_F(DriverTest, ExpectLogSeesOnlyLinesSinceTheLastExpect) {
    // The middle expect passes but moves the starting point for log checks past the "back pressed"
    // line, so the third line finds nothing. Without it the same check succeeds, as in
    // DragPinchAndKeys.
    EXPECT_EQ(Run("key escape\nexpect exists Canvas\nexpect log \"back pressed\"\n"), 1);
    EXPECT_NE(err.str().find("test.script:3:"), std::string::npos) << err.str();
}

TEST_F(DriverTest, DumpShowsTheSubtree) {
    EXPECT_EQ(Run("dump Canvas/Panel(Clone)/Start\ndump Canvas/*/Item\n"), 0) << err.str();
    std::string d = out.str();
    // The corner is the centre less half the size: -200 - 150 = -350 and 300 - 60 = 240.
    EXPECT_NE(d.find("Start rect(-350, 240, 300, 120)"), std::string::npos) << d;
    // The two leading spaces are the indentation of a child below its parent.
    EXPECT_NE(d.find("  Label rect("), std::string::npos) << d;
    EXPECT_NE(d.find("text \"Start\""), std::string::npos) << d;
    EXPECT_NE(d.find("Item rect("), std::string::npos) << d;
}

TEST(DriverTokens, QuotesAndEscapes) {
    Driver::Args args;
    std::string error;
    ASSERT_TRUE(Driver::Tokenize("expect text  A/B \"say \\\"hi\\\" \\\\ now\"", args, error));
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ(args[2].text, "A/B");
    EXPECT_EQ(args[3].text, "say \"hi\" \\ now");
    EXPECT_TRUE(args[3].quoted);
    EXPECT_FALSE(args[2].quoted);
    // Reuses `args` on purpose: index 1 held "text" before, so the next check passes only if
    // Tokenize replaces the old list instead of adding to it.
    ASSERT_TRUE(Driver::Tokenize("tap \"Canvas/My Panel/Start\"", args, error));
    EXPECT_EQ(args[1].text, "Canvas/My Panel/Start");
    EXPECT_FALSE(Driver::Tokenize("expect log \"open", args, error));
}

}  // namespace
}  // namespace ts
