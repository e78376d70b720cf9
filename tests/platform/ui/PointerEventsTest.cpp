// Pointer gestures turned into events: routing, click versus drag, the order on release.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace ts {
namespace {

using uitest::ClickRecorder;
using uitest::DragRecorder;
using uitest::Stage;

// A picture that is both clickable and draggable (like a stage picture), a spot on it that only
// clicks (with a label over part of it), and a lone button with no drag handler anywhere above it.
struct PictureScene {
    // Destroyed after log, since members go in reverse order; its constructor makes this world,
    // input and event system the current ones before the boxes below are built.
    Stage s;
    // The recorders keep the address of this list, so the scene has to stay where it was built:
    // Play takes it by reference, and a test that reuses it clears the list instead of replacing
    // it.
    std::vector<std::string> log;
    // Positions are centres relative to the parent's centre, so on the stage Pic covers -200..200
    // both ways, Spot 75..125 both ways, Label x 75..125 and y 100..120, and Lone x -50..50 and y
    // 550..650. The gesture tables below rely on these numbers. Back has an image but no handler,
    // so a press that reaches it logs nothing.
    PictureScene() {
        s.Box(nullptr, "Back", {0, 0}, {1080, 1920});
        Node* pic = s.Box(nullptr, "Pic", {0, 0}, {400, 400});
        pic->AddComponent<ClickRecorder>()->log = &log;
        pic->AddComponent<DragRecorder>()->log = &log;
        Node* spot = s.Box(pic, "Spot", {100, 100}, {50, 50});
        spot->AddComponent<ClickRecorder>()->log = &log;
        // Carries a Text in place of an Image and has no recorder, so a press at (100, 110) hits
        // the label and has to climb to Spot to be logged.
        s.Box(spot, "Label", {0, 10}, {50, 20}, false)->AddComponent<Text>();
        s.Box(nullptr, "Lone", {0, 600}, {100, 100})->AddComponent<ClickRecorder>()->log = &log;
    }
};

// One step of a gesture: input for one frame.
struct Step {
    // Down, Move and Up act as the mouse and ignore finger; the Touch kinds pass it on; Frame uses
    // none of the other fields.
    enum Kind { Down, Move, Up, TouchDown, TouchMove, TouchUp, Frame } kind;
    float x = 0, y = 0;
    int finger = 0;
};

// Steps only queue input. Events are sent when a Frame step runs, so whatever stands between two
// of them is handled together in one frame.
void Play(PictureScene& scene, const std::vector<Step>& steps) {
    Input& in = scene.s.input;
    for (const Step& st : steps) {
        switch (st.kind) {
            case Step::Down:
                in.PointerDown(st.x, st.y);
                break;
            case Step::Move:
                in.PointerMove(st.x, st.y);
                break;
            case Step::Up:
                in.PointerUp(st.x, st.y);
                break;
            case Step::TouchDown:
                in.TouchDown(st.finger, st.x, st.y);
                break;
            case Step::TouchMove:
                in.TouchMove(st.finger, st.x, st.y);
                break;
            case Step::TouchUp:
                in.TouchUp(st.finger, st.x, st.y);
                break;
            case Step::Frame:
                scene.s.Frame();
                break;
        }
    }
    // Delivers the steps after the last F, so a list need not end with one. A list with no F at
    // all, such as the first tap case, runs its down and up in this single frame.
    scene.s.Frame();
}

constexpr Step F{Step::Frame};

// Each expected string is the whole log in order, so an extra, missing or swapped event fails the
// case. An empty string means that no recorder heard anything.
TEST(PointerEventsTest, GesturesGiveTheseEventsInThisOrder) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* expect;
    };
    // The cases pin the drag threshold at 20 units of straight distance, which must be exceeded:
    // 100 to 120 is still a tap, 120.5 is a pan, and a move by (14, 14) is about 19.8 and stays a
    // tap. When a pan starts on Spot, the drag goes to Pic, and Spot gets its up at once and loses
    // the click. When Pic itself was pressed, its up waits for the release, and a click follows
    // only if the release is over Pic and not over Spot.
    const Case cases[] = {
        {"tap on a spot within one frame",
         {{Step::Down, 100, 100}, {Step::Up, 100, 100}},
         "Spot:down Spot:up Spot:click"},
        {"tap on a spot over two frames",
         {{Step::Down, 100, 100}, F, {Step::Up, 100, 100}},
         "Spot:down Spot:up Spot:click"},
        {"tap on a label goes to the spot under it",
         {{Step::Down, 100, 110}, F, {Step::Up, 100, 110}},
         "Spot:down Spot:up Spot:click"},
        {"moving exactly the threshold is still a tap",
         {{Step::Down, 100, 100}, F, {Step::Move, 120, 100}, F, {Step::Up, 120, 100}},
         "Spot:down Spot:up Spot:click"},
        {"a diagonal just inside the threshold is still a tap",
         {{Step::Down, 100, 100}, F, {Step::Move, 114, 114}, F, {Step::Up, 100, 100}},
         "Spot:down Spot:up Spot:click"},
        {"just beyond the threshold a pan begins on the picture and the spot lets go",
         {{Step::Down, 100, 100}, F, {Step::Move, 120.5f, 100}, F, {Step::Up, 120.5f, 100}},
         "Spot:down Pic:begin Spot:up Pic:drag Pic:end"},
        {"a pan that starts on a spot and comes back never clicks it",
         {{Step::Down, 100, 100},
          F,
          {Step::Move, 160, 100},
          F,
          {Step::Move, 100, 100},
          F,
          {Step::Up, 100, 100}},
         "Spot:down Pic:begin Spot:up Pic:drag Pic:drag Pic:end"},
        {"dragging the picture itself: pointer-up, then click, then end-drag",
         {{Step::Down, -100, -100}, F, {Step::Move, -50, -100}, F, {Step::Up, -50, -100}},
         "Pic:down Pic:begin Pic:drag Pic:up Pic:click Pic:end"},
        {"a release far from the last move moves there first",
         {{Step::Down, -100, -100}, F, {Step::Up, -40, -100}},
         "Pic:down Pic:begin Pic:drag Pic:up Pic:click Pic:end"},
        {"a drag of the picture released over a spot does not click",
         {{Step::Down, -100, -100}, F, {Step::Move, 100, 100}, F, {Step::Up, 100, 100}},
         "Pic:down Pic:begin Pic:drag Pic:up Pic:end"},
        {"a button with no drag handler above it: moving off and releasing outside does not click",
         {{Step::Down, 0, 600}, F, {Step::Move, 300, 600}, F, {Step::Up, 300, 600}},
         "Lone:down Lone:up"},
        {"moving off and back onto it before the release clicks",
         {{Step::Down, 0, 600}, F, {Step::Move, 300, 600}, F, {Step::Move, 10, 600}, F, {Step::Up, 10, 600}},
         "Lone:down Lone:up Lone:click"},
        {"a press on nothing that handles it is silent",
         {{Step::Down, 500, -900}, F, {Step::Up, 500, -900}},
         ""},
        {"the first finger drives the pointer",
         {{Step::TouchDown, 100, 100, 0}, F, {Step::TouchUp, 100, 100, 0}},
         "Spot:down Spot:up Spot:click"},
        {"a second finger does not press anything",
         {{Step::TouchDown, 500, -900, 0},
          F,
          {Step::TouchDown, 100, 100, 1},
          F,
          {Step::TouchUp, 100, 100, 1},
          F,
          {Step::TouchUp, 500, -900, 0}},
         ""},
        {"a finger's pan behaves like the mouse's",
         {{Step::TouchDown, 100, 100, 4}, F, {Step::TouchMove, 100, 150, 4}, F, {Step::TouchUp, 100, 150, 4}},
         "Spot:down Pic:begin Spot:up Pic:drag Pic:end"},
    };
    for (const auto& c : cases) {
        // A new scene for each case, so that neither a held press nor old log entries reach the
        // next one.
        PictureScene scene;
        Play(scene, c.steps);
        EXPECT_EQ(uitest::Join(scene.log), c.expect) << c.what;
    }
}

// The gesture is left unreleased on purpose: the recorder's last event is then a drag, and the
// event system still reports one in progress.
TEST(PointerEventsTest, EventsCarryPositionsAndDeltas) {
    PictureScene scene;
    auto* drag = scene.s.world.root()->Find("Pic")->GetComponent<DragRecorder>();
    // The first move covers 30 units and begins the drag; the second is delivered by the closing
    // frame of Play and is the event checked below.
    Play(scene, {{Step::Down, -100, -100}, F, {Step::Move, -70, -100}, F, {Step::Move, -60, -90}});
    EXPECT_EQ(drag->last.pointerId, kMousePointerId);
    EXPECT_EQ(drag->last.pressPosition, (Vec2{-100, -100}));
    EXPECT_EQ(drag->last.position, (Vec2{-60, -90}));
    // Measured from the previous position (-70, -100), not from the press, which would give (40,
    // 10).
    EXPECT_EQ(drag->last.delta, (Vec2{10, 10}));
    EXPECT_TRUE(drag->last.dragging);
    EXPECT_TRUE(scene.s.events.IsDragging());
}

// Process is called twice for one BeginFrame. Stage::Frame can't be used here, because it begins a
// new input frame each time. If the second call replayed the input, the three events would be in
// the log twice.
TEST(PointerEventsTest, AFrameIsProcessedOnce) {
    PictureScene scene;
    scene.s.input.PointerDown(100, 100);
    scene.s.input.PointerUp(100, 100);
    scene.s.input.BeginFrame();
    scene.s.events.Process(scene.s.input, scene.s.world);
    scene.s.events.Process(scene.s.input, scene.s.world);
    EXPECT_EQ(uitest::Join(scene.log), "Spot:down Spot:up Spot:click");
}

// Handlers that change the scene while a gesture runs.
class HideOnUp : public Cloneable<HideOnUp>, public IPointerUpHandler {
public:
    // Runs in the middle of the release, which goes up, click, end-drag, so the two later events
    // find their target inactive.
    void OnPointerUp(PointerEvent&) override { node()->SetActive(false); }
};

// Without the handler this same gesture logs Pic:click and Pic:end as well, as the table above
// shows.
TEST(PointerEventsTest, TargetsHiddenMidGestureGetNoMoreEvents) {
    PictureScene scene;
    scene.s.world.root()->Find("Pic")->AddComponent<HideOnUp>();
    Play(scene, {{Step::Down, -100, -100}, F, {Step::Move, -50, -100}, F, {Step::Up, -50, -100}});
    EXPECT_EQ(uitest::Join(scene.log), "Pic:down Pic:begin Pic:drag Pic:up")
        << "the picture hid itself on pointer-up: no click and no end-drag reach it";
    // The scene is kept and only its log is emptied: the next tap has to work on the event system
    // that has just lost its target.
    scene.log.clear();
    Play(scene, {{Step::Down, 0, 600}, {Step::Up, 0, 600}});
    EXPECT_EQ(uitest::Join(scene.log), "Lone:down Lone:up Lone:click") << "the event system carries on";
}

// The pointer is still down and the drag still running when the picture goes away, so the event
// system is left holding a target that no longer exists.
TEST(PointerEventsTest, DestroyedTargetsGetNoMoreEvents) {
    PictureScene scene;
    Node* pic = scene.s.world.root()->Find("Pic");
    Play(scene, {{Step::Down, -100, -100}, F, {Step::Move, -50, -100}});
    Destroy(pic);
    // Stage::Frame flushes destroys after it has processed events, so the node is gone only when
    // this call returns; pic must not be used from here on.
    scene.s.Frame();  // the destroy lands
    // The move and the release would have given a drag, an up, a click and an end-drag on a living
    // picture. The log belongs to the scene, not to the recorders, so it can still be read.
    Play(scene, {{Step::Move, -20, -100}, F, {Step::Up, -20, -100}});
    EXPECT_EQ(uitest::Join(scene.log), "Pic:down Pic:begin Pic:drag");
}

}  // namespace
}  // namespace ts
