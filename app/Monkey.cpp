/*
 * Plays the game with seeded random input and watches whether it reacts. Run picks a weighted
 * action, the action feeds the loop's input, and Frames steps the loop, which moves the run's
 * clock and notices a request to quit. While a finger is down, CheckTaken records in taken_ that a
 * widget answered. After each action and its pause, Run compares a hash of the active nodes with
 * the last one, and either sign of life restarts the stuck timer.
 */
#include "app/Monkey.h"

#include <chrono>
#include <cmath>
#include <ostream>
#include <set>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/time/GameLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Key.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace ts {
namespace {

constexpr float kHalfWidth = 540, kHalfHeight = 960;

// Corners 0 and 2 are diagonal opposites, so their average is the middle of the rectangle.
Vec2 Centre(const Node* node) {
    Vec2 c[4];
    node->WorldCorners(c);
    return (c[0] + c[2]) * 0.5f;
}

// Mixes in one byte at a time, then a closing 0xff, so that "ab" followed by "c" hashes
// differently from "a" followed by "bc".
void Hash(uint64_t& h, std::string_view s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xff) * 1099511628211ull;
}

// Hashes names and texts only, so a node that merely moves or changes colour does not count as a
// reaction. The "/" closes a node after its children, which keeps a child distinct from a sibling
// of the same name.
void HashActive(const Node& node, uint64_t& h) {
    Hash(h, node.name());
    if (const Text* text = node.GetComponent<Text>()) Hash(h, text->text());
    for (const auto& child : node.children()) {
        if (child->activeSelf()) HashActive(*child, h);
    }
    Hash(h, "/");
}

// A button or toggle held down by a finger that it answers (a greyed one blocks the tap but does nothing).
bool AnyWidgetPressed(const Node& node) {
    for (const auto& child : node.children()) {
        if (!child->activeSelf()) continue;
        const Selectable* widget = child->GetComponent<Selectable>();
        if (widget && widget->isPressed() && widget->interactable()) return true;
        if (AnyWidgetPressed(*child)) return true;
    }
    return false;
}

std::string Point(Vec2 p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
}

// Skips an inactive node with its whole subtree, but looks below a live widget for more. The list
// holds raw pointers, so use it before stepping a frame that might destroy nodes.
void CollectLive(const Node& node, std::vector<const Node*>& out) {
    for (const auto& child : node.children()) {
        if (!child->activeSelf()) continue;
        const Button* button = child->GetComponent<Button>();
        const Toggle* toggle = child->GetComponent<Toggle>();
        if ((button && button->interactable()) || (toggle && toggle->interactable()))
            out.push_back(child.get());
        CollectLive(*child, out);
    }
}

}  // namespace

// The generator is seeded from settings_, not from the moved-from parameter, which relies on
// settings_ being declared before rng_.
Monkey::Monkey(GameLoop& loop, std::ostream& out, Settings settings)
    : loop_(loop), out_(out), settings_(std::move(settings)), rng_(settings_.seed) {}

// False means the run is over, and callers then return at once, even in the middle of a gesture.
// Game time grows by a fixed 1/60 s per step, however long the step really took.
bool Monkey::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        if (stopped_) return false;
        const auto start = std::chrono::steady_clock::now();
        loop_.Step(kFrame);
        elapsed_ += kFrame;
        if (settings_.quitRequested && settings_.quitRequested()) stopped_ = true;
        // The sleep is measured from the frame's start, so a frame slower than 16.667 ms goes on
        // without waiting.
        if (settings_.realTime) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    return !stopped_;
}

// Rounds to the nearest whole frame, at least one: 0.05 s is 3 frames and 1.2 s is 72.
bool Monkey::Wait(double seconds) {
    return Frames(std::max(1, static_cast<int>(seconds / kFrame + 0.5)));
}

Vec2 Monkey::RandomPoint() {
    std::uniform_real_distribution<float> x(-kHalfWidth, kHalfWidth), y(-kHalfHeight, kHalfHeight);
    return {x(rng_), y(rng_)};
}

// The note comes before the press, so it names what lay under the finger before the tap could
// change the screen. CheckTaken has to run before the release, while the widget is still pressed.
bool Monkey::TapAt(Vec2 p, const char* what) {
    Note(std::string(what) + " " + Point(p), p);
    loop_.input().PointerDown(p.x, p.y);
    if (!Frames(std::uniform_int_distribution<int>(1, 6)(rng_))) return false;
    CheckTaken();
    loop_.input().PointerUp(p.x, p.y);
    return Frames(1);
}

void Monkey::Note(std::string action, Vec2 at) {
    const Graphic* front = RaycastFront(loop_.world().root(), at);
    Note(std::move(action) + " on " + (front ? front->node()->Path() : std::string("nothing")));
}

void Monkey::Note(std::string action) {
    recent_.push_back(std::move(action));
    while (recent_.size() > kActionsNamed) recent_.pop_front();
}

void Monkey::CheckTaken() {
    if (!AnyWidgetPressed(*loop_.world().root()) && !loop_.events().IsDragging(kMousePointerId)) return;
    // A drag calls this after each move; testing taken_ first keeps the mark from being added
    // again.
    if (!taken_ && !recent_.empty()) recent_.back() += " (taken)";
    taken_ = true;
}

bool Monkey::TapSomethingLive() {
    std::vector<const Node*> all, live;
    const Node* root = loop_.world().root();
    CollectLive(*root, all);
    // Only what a finger would reach: the front-most graphic at the centre belongs to the widget
    // (a button under an ad or a window is left alone, as a player cannot tap it either).
    for (const Node* node : all) {
        const Graphic* front = RaycastFront(root, Centre(node));
        // The graphic hit may be a label or picture inside the widget, so the search climbs
        // through its parents.
        for (const Node* n = front ? front->node() : nullptr; n; n = n->parent()) {
            if (n == node) {
                live.push_back(node);
                break;
            }
        }
    }
    if (live.empty()) return TapAt(RandomPoint());
    const Node* target = live[std::uniform_int_distribution<size_t>(0, live.size() - 1)(rng_)];
    ++counts_.buttonTaps;
    return TapAt(Centre(target), "button tap");
}

// Moves in a straight line, one step a frame, and the last step has t = 1, so the finger is
// released exactly at its target.
bool Monkey::Drag() {
    ++counts_.drags;
    Vec2 from = RandomPoint(), to = RandomPoint();
    const int steps = std::uniform_int_distribution<int>(3, 30)(rng_);
    Note("drag to " + Point(to) + " from " + Point(from), from);
    loop_.input().PointerDown(from.x, from.y);
    if (!Frames(1)) return false;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        loop_.input().PointerMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        if (!Frames(1)) return false;
        CheckTaken();
    }
    loop_.input().PointerUp(to.x, to.y);
    return Frames(1);
}

// Two fingers sit level on either side of the centre, each d away from it. With start 100, end 300
// and 4 steps, d goes 150, 200, 250, 300.
bool Monkey::Pinch() {
    ++counts_.pinches;
    const Vec2 c = RandomPoint();
    std::uniform_real_distribution<float> spread(20, 400);
    const float start = spread(rng_), end = spread(rng_);
    const int steps = std::uniform_int_distribution<int>(4, 24)(rng_);
    Note("pinch " + Point(c), c);
    loop_.input().TouchDown(1, c.x - start, c.y);
    loop_.input().TouchDown(2, c.x + start, c.y);
    if (!Frames(1)) return false;
    for (int i = 1; i <= steps; ++i) {
        const float d = start + (end - start) * static_cast<float>(i) / static_cast<float>(steps);
        loop_.input().TouchMove(1, c.x - d, c.y);
        loop_.input().TouchMove(2, c.x + d, c.y);
        if (!Frames(1)) return false;
    }
    loop_.input().TouchUp(1, c.x - end, c.y);
    loop_.input().TouchUp(2, c.x + end, c.y);
    return Frames(1);
}

bool Monkey::PressKey() {
    ++counts_.keys;
    // The back key mostly; now and then the debug key and a few that nothing should answer.
    static constexpr Key kKeys[] = {Key::Escape, Key::Escape, Key::Escape, Key::E,
                                    Key::Return, Key::Space,  Key::A};
    const Key key = kKeys[std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(rng_)];
    Note("key " + std::string(KeyName(key)));
    loop_.input().KeyDown(key);
    if (!Frames(1)) return false;
    loop_.input().KeyUp(key);
    return Frames(1);
}

uint64_t Monkey::ScreenState() const {
    uint64_t h = 1469598103934665603ull;
    HashActive(*loop_.world().root(), h);
    return h;
}

std::string Monkey::ScreenName() const {
    // The front-most panel the factory built under the canvas that covers it whole: the screen (a bar
    // such as the tab bar sits above the screens, and the fade and the toast host are in the scene),
    // or else the front-most panel of any size.
    const Node* canvas = loop_.world().root()->Find("Canvas");
    std::string screen = "?", front;
    if (canvas) {
        // Later children overwrite earlier finds, so the last match in child order wins.
        for (const auto& child : canvas->children()) {
            if (!child->activeSelf() || !child->name().ends_with("(Clone)")) continue;
            front = child->name();
            Vec2 c[4];
            child->WorldCorners(c);
            // One unit of slack allows for rounding: a panel at least 1919 units high counts as
            // full height.
            if (std::abs(c[1].y - c[0].y) >= 2 * kHalfHeight - 1) screen = child->name();
        }
    }
    return screen != "?" || front.empty() ? screen : front;
}

int Monkey::Run() {
    int errors = 0;
    std::string firstError;
    // The sink captures locals by reference, so it must be removed before Run returns; the loop
    // therefore leaves by break, never by return.
    const int sink = AddLogSink([&](LogLevel level, std::string_view line) {
        if (level != LogLevel::Error) return;
        if (errors++ == 0) firstError = std::string(line);
    });
    std::set<std::string> screens;
    uint64_t state = ScreenState();
    double lastChange = 0;
    bool stuck = false;
    std::uniform_real_distribution<double> pick(0, 1), pause(0.05, 1.2);
    while (elapsed_ < settings_.seconds && !stopped_) {
        const double r = pick(rng_);
        bool going = true;
        // Each bound is a running total: 40% live widgets, 30% random taps, 12% drags, 6% pinches
        // and 12% keys. A draw of 0.75 is a drag.
        if (r < 0.40) {
            going = TapSomethingLive();
        } else if (r < 0.70) {
            ++counts_.taps;
            going = TapAt(RandomPoint());
        } else if (r < 0.82) {
            going = Drag();
        } else if (r < 0.88) {
            going = Pinch();
        } else {
            going = PressKey();
        }
        if (!going || !Wait(pause(rng_))) break;
        screens.insert(ScreenName());
        const uint64_t now = ScreenState();
        // Pinches and keys never set taken_, so they count only through a changed hash. If the
        // last reaction came at 12 s, the run is stuck once the clock passes 42 s.
        if (now != state || taken_) {
            state = now;
            lastChange = elapsed_;
            taken_ = false;
        } else if (elapsed_ - lastChange > kStuckSeconds) {
            stuck = true;
            std::string actions;
            for (size_t i = 0; i < recent_.size(); ++i)
                actions += (i ? "; " : "") + std::to_string(i + 1) + ". " + recent_[i];
            // This line passes through the sink above too, so a stuck run also reports at least
            // one error line.
            LogError("monkey: no screen has reacted for " + std::to_string(static_cast<int>(kStuckSeconds)) +
                     " s of input (nothing changed and no button, cell or list took a tap); stuck on " +
                     ScreenName() + "; the last " + std::to_string(recent_.size()) + " actions: " + actions);
            break;
        }
    }
    RemoveLogSink(sink);

    out_ << "monkey: " << counts_.Total() << " actions in " << static_cast<int>(elapsed_) << " s ("
         << counts_.buttonTaps << " on buttons, " << counts_.taps << " taps, " << counts_.drags << " drags, "
         << counts_.pinches << " pinches, " << counts_.keys << " keys); " << screens.size()
         << " screens seen:";
    for (const std::string& s : screens) out_ << " " << s;
    out_ << "; " << errors << " error line(s)" << (stuck ? "; stuck" : "") << "\n";
    if (errors > 0 && !firstError.empty()) out_ << "monkey: first error: " << firstError << "\n";
    out_.flush();
    return errors > 0 || stuck ? 1 : 0;
}

}  // namespace ts
