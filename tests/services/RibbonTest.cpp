// The win celebration: the ribbon rain's order, rate and life, each ribbon's fall, Stop and hiding, and
// the cheer that follows the sound switch.
#include <gtest/gtest.h>

#include <cmath>

#include "core/base/Common.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/render/CanvasFit.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/time/Scheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeArea.h"
#include "services/Ribbon.h"
#include "services/SoundChannel.h"
#include "services/SoundManager.h"
#include "services/WinEffect.h"
#include "tests/support/TestGame.h"

namespace ts {
namespace {

// Hands out the axis and position choices a test asks for, then repeats the last ones.
class ScriptedRandom : public Random {
public:
    // Both lists need at least one entry: the index is capped at size() - 1, which would wrap
    // round on an empty vector.
    std::vector<int> axes{0};
    std::vector<float> xs{0};
    // Ignores the bounds asked for. With axes {0, 2} the calls give 0, 2, 2, 2 and so on, as the
    // capped index stays on the last entry.
    int Range(int, int) override { return axes[std::min(intCalls++, axes.size() - 1)]; }
    // Keeps the bounds of the latest call, so a test can check the range the ribbon asked for as
    // well as force the result.
    float Range(float min, float max) override {
        lastMin = min;
        lastMax = max;
        return xs[std::min(floatCalls++, xs.size() - 1)];
    }
    size_t intCalls = 0, floatCalls = 0;
    float lastMin = 0, lastMax = 0;
};

// Builds the celebration by hand under a hidden node. Showing effectNode starts the rain and the
// cheer, and hiding it ends the rain; the tests drive time with game.Advance and game.Frames and
// count what Ribbons() lists.
class RibbonTest : public ::testing::Test {
protected:
    RibbonTest() {
        SetLogToStderr(false);
        SoundChannel::SetBackend(&audio);
        // The win window's celebration node, the ribbon node at the top edge and its templates.
        effectNode = game.root()->CreateChild("WinEffect");
        // Hidden before the components are added, so no rain starts until a test has made its
        // templates and shows the node.
        effectNode->SetActive(false);
        ribbonNode = effectNode->CreateChild("Ribbon");
        // 960 is half the reference height of 1920, the top edge as measured from the centre.
        ribbonNode->SetLocalPosition({0, 960, 0});
        ribbon = ribbonNode->AddComponent<Ribbon>();
        effect = effectNode->AddComponent<WinEffect>();
        effect->_ribbon = ribbon;
        Node* sound = game.root()->CreateChild("Sound");
        sound->AddComponent<SoundChannel>();
        // The clip list is filled before the manager joins its node, which takes ownership through
        // the unique_ptr.
        auto* manager = new SoundManager;
        manager->audioClips = {"Cheers"};
        sound->AddComponent(std::unique_ptr<Component>(manager));
    }
    ~RibbonTest() override {
        // A failed ASSERT leaves a test before its own SetCurrent(nullptr), and the ScriptedRandom
        // on that test's stack is then gone. The backend is detached for a like reason: audio dies
        // with the fixture.
        Random::SetCurrent(nullptr);
        SoundChannel::SetBackend(nullptr);
        SetLogToStderr(true);
    }
    // Templates are hidden children of the ribbon node, so they add to its childCount but not to
    // Ribbons().
    void Templates(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            Node* t = ribbonNode->CreateChild(name);
            t->SetActive(false);
            t->AddComponent<Image>();
            ribbon->_ribbonChilds.push_back(t);
        }
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (Node* n : ribbon->Ribbons()) out.push_back(n->name());
        return out;
    }
    // Counts one-shots of whatever clip; the cheer test checks the name separately.
    size_t Cheers() const { return audio.CallsOf(NullAudioBackend::Op::PlayOneShot).size(); }

    NullAudioBackend audio;
    testing::TestGame game;
    Node* effectNode = nullptr;
    Node* ribbonNode = nullptr;
    Ribbon* ribbon = nullptr;
    WinEffect* effect = nullptr;
};

TEST_F(RibbonTest, TemplatesAreUsedInTurn) {
    struct Case {
        std::initializer_list<const char*> templates;
        std::vector<std::string> expected;
    } cases[] = {
        {{"Strip"}, {"Strip(Clone)", "Strip(Clone)", "Strip(Clone)", "Strip(Clone)"}},
        {{"A", "B", "C"}, {"A(Clone)", "B(Clone)", "C(Clone)", "A(Clone)", "B(Clone)"}},
    };
    for (const Case& c : cases) {
        // Clears the previous case: the rain stops, the old templates are destroyed and their
        // references dropped, and one frame lets the destruction finish before new ones are made.
        ribbon->Stop();
        for (const Ref<Node>& t : ribbon->_ribbonChilds) Destroy(t.get());
        ribbon->_ribbonChilds.clear();
        game.Frames(1);
        Templates(c.templates);
        effectNode->SetActive(true);
        // The first ribbon comes at once, then one every 0.05 s.
        while (ribbon->Ribbons().size() < c.expected.size()) game.Frames(1);
        // Five ribbons from three templates wrap round to A and B. They take about 0.2 s to
        // appear, far less than a ribbon's life, so none has left the list yet.
        EXPECT_EQ(Names(), c.expected);
        for (Node* n : ribbon->Ribbons()) EXPECT_TRUE(n->activeSelf()) << "copies show, templates do not";
        effectNode->SetActive(false);
        game.Frames(1);
    }
}

TEST_F(RibbonTest, AboutTwentyASecondEachLivingFourSeconds) {
    Templates({"A", "B"});
    effectNode->SetActive(true);
    game.Advance(1.f);
    // One at once and then 1 s / 0.05 s = 20 more; the tolerance of 1 covers the ribbon that falls
    // on the boundary.
    EXPECT_NEAR(static_cast<double>(ribbon->Ribbons().size()), 20, 1);
    game.Advance(4.5f);
    // In the steady state: 4 s of ribbons at 20 a second.
    EXPECT_NEAR(static_cast<double>(ribbon->Ribbons().size()), 80, 2);
    EXPECT_EQ(ribbonNode->childCount(), ribbon->Ribbons().size() + 2) << "templates stay, spent ribbons go";
}

TEST_F(RibbonTest, ARibbonSpinsFallsAndShrinksAwayInFourSeconds) {
    Templates({"A"});
    // The random axis picks what a ribbon spins about: 0 is z, 1 is x and 2 is y.
    struct Case {
        int axis;
        Vec3 turned;  // degrees after the whole life
    } cases[] = {{0, {0, 0, 360}}, {1, {360, 0, 0}}, {2, {0, 360, 0}}};
    // The reference canvas, a tall phone's and a tablet's: the rain spans each from edge to edge.
    const Vec2 canvases[] = {{1080, 1920}, {1080, 2338}, {1440, 1920}};
    for (const Vec2 canvas : canvases)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(canvas.x) + " x " + std::to_string(canvas.y));
            SafeArea::SetCanvas(canvas, 1080);
            ScriptedRandom random;
            random.axes = {c.axis};
            random.xs = {-300};
            Random::SetCurrent(&random);
            effectNode->SetActive(true);
            // The first ribbon is made inside SetActive, before a frame has run, so its start can
            // be checked unmoved.
            ASSERT_EQ(ribbon->Ribbons().size(), 1u);
            // A Ref turns false once its node is destroyed, which makes the check at the end of
            // the life possible.
            Ref<Node> first = ribbon->Ribbons()[0];
            EXPECT_FLOAT_EQ(random.lastMin, -canvas.x / 2) << "x spans the screen";
            EXPECT_FLOAT_EQ(random.lastMax, canvas.x / 2);
            EXPECT_FLOAT_EQ(first->localPosition().x, -300);
            EXPECT_FLOAT_EQ(first->position().y, canvas.y / 2) << "starts at the canvas's top edge";

            game.Advance(1.f);
            ASSERT_TRUE(first);
            // The fall covers the full height in 4 s: on the 1920 canvas from 960 down to -960, so
            // 480 after 1 s and 0 after 2 s.
            EXPECT_NEAR(first->position().y, canvas.y / 4, 10) << "falls linearly to the bottom edge";
            game.Advance(1.f);
            ASSERT_TRUE(first);
            EXPECT_NEAR(first->position().y, 0, 10) << "falls linearly: halfway after 2 s";
            // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so the scale is down to 1 - 0.75 =
            // 0.25 and the spin has reached 0.75 * 360 = 270 degrees.
            EXPECT_NEAR(first->localScale().x, 0.25, 0.02) << "default ease: OutQuad shrink";
            const Vec3 e = first->localEuler();
            EXPECT_NEAR(e.x + e.y + e.z, 270, 3) << "OutQuad spin: three quarters after half the time";
            EXPECT_NEAR(c.turned.x == 0 ? 0 : e.x, c.turned.x == 0 ? 0 : 270, 3);
            EXPECT_NEAR(c.turned.y == 0 ? 0 : e.y, c.turned.y == 0 ? 0 : 270, 3);

            // 4.05 s in all, just past the 4 s life.
            game.Advance(2.05f);
            EXPECT_FALSE(first) << "destroyed when its shrink ends";
            // Ends this rain while random is still alive, so the next combination starts with an
            // empty list and its own first ribbon.
            effectNode->SetActive(false);
            game.Frames(1);
            Random::SetCurrent(nullptr);
        }
    // The canvas is shared state, so the reference size is put back for later tests.
    SafeArea::SetCanvas({kCanvasWidth, kCanvasHeight}, kCanvasWidth);
}

TEST_F(RibbonTest, StopClearsAtOnceAndNoRibbonFollows) {
    Templates({"A", "B"});
    effectNode->SetActive(true);
    game.Advance(1.f);
    ASSERT_GT(ribbon->Ribbons().size(), 10u);
    ribbon->Stop();
    EXPECT_FALSE(ribbon->_isShow);
    EXPECT_TRUE(ribbon->Ribbons().empty()) << "every falling ribbon is dying at once";
    game.Advance(1.f);
    EXPECT_TRUE(ribbon->Ribbons().empty());
    EXPECT_EQ(ribbonNode->childCount(), 2u) << "the templates stay";

    // Stop and Show in one frame: the old rain ends at its next step, one rain goes on.
    ribbon->Show();
    game.Advance(0.5f);
    ribbon->Stop();
    ribbon->Show();
    game.Advance(1.f);
    // About 20 shows two things: the half second of ribbons before Stop is gone (else 30), and the
    // old rain did not carry on when Show set _isShow again (else 40).
    EXPECT_NEAR(static_cast<double>(ribbon->Ribbons().size()), 20, 1);
}

TEST_F(RibbonTest, HidingOrDestroyingTheNodeEndsTheRainAndShowingAgainStartsClean) {
    Templates({"A"});
    effectNode->SetActive(true);
    game.Advance(1.f);
    effectNode->SetActive(false);  // the win window is left
    game.Frames(1);
    EXPECT_FALSE(ribbon->_isShow);
    EXPECT_TRUE(ribbon->Ribbons().empty());
    game.Advance(1.f);
    EXPECT_EQ(ribbonNode->childCount(), 1u);

    effectNode->SetActive(true);  // the next win
    EXPECT_EQ(ribbon->Ribbons().size(), 1u);
    game.Advance(1.f);
    // The one made on showing plus 20 in the second after it; ribbons left from the first win
    // would push the count higher.
    EXPECT_NEAR(static_cast<double>(ribbon->Ribbons().size()), 21, 1);

    Ref<Node> ribbonRef = ribbonNode;
    Destroy(ribbonNode);
    game.Advance(0.5f);
    EXPECT_FALSE(ribbonRef);
    // effectNode is still shown here, so the routine ended because the ribbon's own node was
    // destroyed.
    EXPECT_EQ(game.loop().scheduler().routineCount(), 0u) << "the rain ended with its node";
}

TEST_F(RibbonTest, ShowWhileRainingDoublesTheRate) {
    Templates({"A"});
    effectNode->SetActive(true);
    // Show does not check for a rain already running: it starts a second one beside the first, so
    // two ribbons come every 0.05 s.
    ribbon->Show();
    game.Advance(1.f);
    EXPECT_NEAR(static_cast<double>(ribbon->Ribbons().size()), 40, 2);
}

TEST_F(RibbonTest, TheCheerFollowsTheSoundSwitchTheRibbonsFallEitherWay) {
    Templates({"A"});
    for (bool sound : {true, false}) {
        Common::isSound = sound;
        // Calls pile up in the backend, so without this the silent pass would still count the
        // cheer of the pass before it.
        audio.ClearCalls();
        effectNode->SetActive(true);
        EXPECT_EQ(Cheers(), sound ? 1u : 0u);
        if (sound) {
            EXPECT_EQ(audio.CallsOf(NullAudioBackend::Op::PlayOneShot)[0].clip, "Cheers");
        }
        game.Advance(0.5f);
        EXPECT_GT(ribbon->Ribbons().size(), 5u);
        effectNode->SetActive(false);
        game.Frames(1);
    }
}

TEST_F(RibbonTest, NoTemplatesIsLoggedAndNothingFalls) {
    effectNode->SetActive(true);
    game.Advance(0.5f);
    EXPECT_TRUE(ribbon->Ribbons().empty());
    // With no template to copy the rain must end by itself: the node is still shown, yet no
    // routine is left waiting.
    EXPECT_EQ(game.loop().scheduler().routineCount(), 0u);
}

}  // namespace
}  // namespace ts
