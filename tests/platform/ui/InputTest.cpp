// Per-frame input state: touch phases, keys, the pointer events of a frame, the wheel pinch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/ui/Input.h"

namespace ts {
namespace {

// Feeds raw touch, mouse, key and wheel input into an Input object and checks the state it
// presents for each frame. Injected input is collected until BeginFrame, which turns it into
// phases, deltas, flags and pointer events valid for that one frame, so each test alternates
// between injecting and calling BeginFrame. Phases writes the current touches as text such as
// "2:Ended 0:Stationary", in list order, and gives an empty string when there are none. The wheel
// tests look at the pair of synthetic fingers that a wheel turn creates and that live over several
// frames.
std::string Phases(const Input& in) {
    std::string out;
    for (int i = 0; i < in.touchCount(); ++i) {
        // Indexed by the numeric value of the phase, so the names must stay in the order of the
        // TouchPhase enumerators.
        static const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        if (!out.empty()) out += ' ';
        out += std::to_string(in.touch(i).fingerId) + ":" + kNames[static_cast<int>(in.touch(i).phase)];
    }
    return out;
}

TEST(InputTest, TouchPhasesAcrossFrames) {
    struct Case {
        const char* what;
        std::vector<std::function<void(Input&)>> frames;  // injections before each BeginFrame
        std::vector<const char*> expect;                  // Phases() after each
    };
    // The inner lambda copies id and x, because it runs long after this call has returned. The y
    // coordinate is always 0 in these helpers.
    auto down = [](int id, float x) { return [=](Input& in) { in.TouchDown(id, x, 0); }; };
    auto move = [](int id, float x) { return [=](Input& in) { in.TouchMove(id, x, 0); }; };
    auto up = [](int id, float x) { return [=](Input& in) { in.TouchUp(id, x, 0); }; };
    auto none = [](Input&) {};
    const Case cases[] = {
        {"down, rest, move, up, gone",
         {down(0, 0), none, move(0, 5), up(0, 5), none},
         {"0:Began", "0:Stationary", "0:Moved", "0:Ended", ""}},
        {"a finger that moves in the frame it lands still reads Began",
         {[](Input& in) {
             // Two things happen in one frame but only one phase can be shown; the landing wins
             // over the motion.
             in.TouchDown(0, 0, 0);
             in.TouchMove(0, 9, 0);
         }},
         {"0:Began"}},
        {"a tap within one frame reads Ended",
         {[](Input& in) {
              // Began is never seen for such a tap, so code that waits for it alone would miss the
              // finger. The touch still gets its one frame as Ended before it goes.
              in.TouchDown(0, 0, 0);
              in.TouchUp(0, 0, 0);
          },
          none},
         {"0:Ended", ""}},
        {"fingers keep the order they landed in",
         {down(2, 0), down(0, 10), up(2, 0), none},
         {"2:Began", "2:Stationary 0:Began", "2:Ended 0:Stationary", "0:Stationary"}},
        {"motion of an unknown finger is ignored", {move(5, 3), up(5, 3)}, {"", ""}},
        {"a cancelled finger reads Canceled",
         {down(1, 0), [](Input& in) { in.TouchCancel(1); }, none},
         {"1:Began", "1:Canceled", ""}},
    };
    for (const auto& c : cases) {
        Input in;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            // Injection comes first and BeginFrame second; the expected text belongs to the frame
            // that has just begun.
            c.frames[f](in);
            in.BeginFrame();
            EXPECT_EQ(Phases(in), c.expect[f]) << c.what << ", frame " << f;
        }
    }
}

TEST(InputTest, TouchDeltaIsThisFramesMovement) {
    Input in;
    in.TouchDown(0, 10, 10);
    in.BeginFrame();
    in.TouchMove(0, 14, 10);
    // Both moves fall in one frame and add up: from (10, 10) to the last position (20, 13) is (10,
    // 3), not just the last step.
    in.TouchMove(0, 20, 13);
    in.BeginFrame();
    EXPECT_EQ(in.touch(0).deltaPosition, (Vec2{10, 3}));
    // With no new motion the delta drops back to zero and is not left over from the frame before.
    in.BeginFrame();
    EXPECT_EQ(in.touch(0).deltaPosition, (Vec2{0, 0}));
}

TEST(InputTest, OnlyTheFirstFingerDrivesPointerEvents) {
    Input in;
    in.TouchDown(3, 1, 1);
    in.TouchDown(4, 2, 2);
    in.TouchMove(4, 5, 5);
    in.TouchMove(3, 6, 6);
    // Lifting the driving finger does not hand its role to finger 4, which is still down.
    in.TouchUp(3, 6, 6);
    in.TouchDown(5, 7, 7);  // another finger is still down: not a pointer either
    in.BeginFrame();
    std::string got;
    for (const PointerInput& e : in.pointerEvents())
        got += std::to_string(static_cast<int>(e.kind)) + "@" + std::to_string(e.pointerId) + " ";
    // The digit before the @ is the numeric value of the event kind, so this also fixes the order
    // of that enum.
    EXPECT_EQ(got, "0@3 1@3 2@3 ");  // down, move, up of finger 3
    in.BeginFrame();
    EXPECT_TRUE(in.pointerEvents().empty());
}

TEST(InputTest, MousePointerFlagsLastOneFrame) {
    Input in;
    in.PointerMove(5, 5);  // hovering is not an event
    in.BeginFrame();
    EXPECT_TRUE(in.pointerEvents().empty());
    EXPECT_EQ(in.pointerPosition(), (Vec2{5, 5}));
    in.PointerDown(1, 2);
    in.BeginFrame();
    EXPECT_TRUE(in.pointerPressedThisFrame());
    EXPECT_TRUE(in.pointerHeld());
    in.BeginFrame();
    // The pressed flag lasts one frame, while held stays true until the button is released.
    EXPECT_FALSE(in.pointerPressedThisFrame());
    EXPECT_TRUE(in.pointerHeld());
    in.PointerUp(3, 4);
    in.BeginFrame();
    EXPECT_TRUE(in.pointerReleasedThisFrame());
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_EQ(in.pointerPosition(), (Vec2{3, 4}));
}

TEST(InputTest, KeysWentDownThisFrameOnly) {
    Input in;
    in.KeyDown(Key::Escape);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(kBackKey));
    EXPECT_TRUE(in.GetKey(Key::Escape));
    EXPECT_FALSE(in.GetKeyDown(Key::E));
    // A repeated key-down for a held key must not read as a fresh press.
    in.KeyDown(Key::Escape);  // auto-repeat while held
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::Escape));
    EXPECT_TRUE(in.GetKey(Key::Escape));
    // One key goes up and another down within the same frame, and both changes must be reported.
    in.KeyUp(Key::Escape);
    in.KeyDown(Key::W);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp(Key::Escape));
    EXPECT_FALSE(in.GetKey(Key::Escape));
    EXPECT_TRUE(in.GetKeyDown(Key::W));
    EXPECT_EQ(KeyFromName("Back"), Key::Escape);
    EXPECT_EQ(KeyFromName("o"), Key::O);
    // An unknown name gives an empty optional, so callers can tell it from a real key.
    EXPECT_EQ(KeyFromName("nope"), std::nullopt);
}

// Needs at least two touches; callers check the count or leave their loop before reading it.
float FingerDistance(const Input& in) {
    return (in.touch(1).position - in.touch(0).position).Length();
}

TEST(InputTest, TheWheelPinchesTwoSyntheticFingersAroundThePointer) {
    struct Case {
        const char* what;
        float notches;
        float distanceChange;
    };
    const Case cases[] = {
        {"one notch away spreads the fingers", 1, Input::kWheelSpreadPerNotch},
        {"two notches toward you bring them together", -2, -2 * Input::kWheelSpreadPerNotch},
    };
    for (const auto& c : cases) {
        Input in;
        in.Wheel(100, 200, c.notches);
        in.BeginFrame();
        ASSERT_EQ(in.touchCount(), 2) << c.what;
        EXPECT_EQ(Phases(in), std::to_string(Input::kWheelTouchA) + ":Began " +
                                  std::to_string(Input::kWheelTouchB) + ":Began")
            << c.what;
        // The pinch must stay centred on the pointer, so that a zoom happens around the spot the
        // user points at.
        Vec2 mid = (in.touch(0).position + in.touch(1).position) / 2;
        EXPECT_EQ(mid, (Vec2{100, 200})) << c.what;
        const float start = FingerDistance(in);
        EXPECT_FLOAT_EQ(start, 2 * Input::kWheelPinchRadius);
        EXPECT_TRUE(in.pointerEvents().empty()) << c.what << ": synthetic fingers press nothing";

        // The game's pinch reads the distance frame by frame until the fingers lift.
        float last = start;
        int frames = 0;
        bool ended = false;
        // The limit makes a pinch that never lifts fail the checks below instead of hanging the
        // test.
        while (frames++ < 100) {
            in.BeginFrame();
            if (in.touchCount() == 0) break;
            if (in.touch(0).phase == TouchPhase::Ended) {
                ended = true;
                // The distance is not read in the lifting frame, so last keeps the final spread of
                // the held fingers.
                continue;
            }
            float d = FingerDistance(in);
            // The spread is fed in limited steps per frame, not in one jump; the small margin
            // absorbs float rounding.
            EXPECT_LE(std::fabs(d - last), Input::kWheelSpreadPerFrame + 1e-3f) << c.what;
            last = d;
        }
        EXPECT_TRUE(ended) << c.what << ": the fingers lift";
        EXPECT_EQ(in.touchCount(), 0) << c.what;
        // Signed, so direction counts too: -2 notches must end 2 * kWheelSpreadPerNotch closer
        // than the start.
        EXPECT_NEAR(last - start, c.distanceChange, 1e-3f) << c.what;
    }
}

TEST(InputTest, ARealFingerEndsTheWheelPinch) {
    Input in;
    in.Wheel(0, 0, 1);
    in.BeginFrame();
    in.TouchDown(0, 5, 5);
    in.BeginFrame();
    // The synthetic pair is cancelled in the very frame the real finger begins and still precedes
    // it in the list, so a game sees the pinch end and never a live three-finger touch.
    EXPECT_EQ(Phases(in), std::to_string(Input::kWheelTouchA) + ":Canceled " +
                              std::to_string(Input::kWheelTouchB) + ":Canceled 0:Began");
    in.Wheel(0, 0, 1);  // ignored while a real finger is down
    in.BeginFrame();
    EXPECT_EQ(Phases(in), "0:Stationary");
}

}  // namespace
}  // namespace ts
