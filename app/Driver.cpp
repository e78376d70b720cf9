/*
 * Runs scripts against the live game: it splits the text into lines, turns each into tokens, looks
 * up a command by its first one or two words and calls it. Commands find nodes by path, feed input
 * to the loop, step it in fixed frames and compare what the scene then holds. A command reports
 * trouble through Fail, which only stores the expected and found texts; Run prints them with the
 * line number and stops. A log sink gathers lines for as long as the driver lives, and RunLine
 * empties them after an expect command. The loop service must be set; the others may be null.
 */
#include "app/Driver.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/AdCommands.h"
#include "app/DailyCommands.h"
#include "app/HostCommands.h"
#include "app/PacingCommands.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFetch.h"
#include "platform/host/SdlLocale.h"
#include "platform/host/SystemClock.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "platform/storage/PrefsStore.h"
#include "platform/time/GameLoop.h"
#include "platform/time/Random.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Key.h"
#include "platform/ui/Text.h"

namespace ts {
namespace {

// Lines kept for expect log. When full, the older half goes in one cut, so the cost of shifting
// the vector is paid once per 5000 lines and not on each new one.
constexpr size_t kMaxLogLines = 10000;
// One step of a script runs at most an hour of game time, so a typo cannot run for hours.
constexpr int kMaxAdvanceSeconds = 3600;
// Here 3600 * 60 = 216000. The 60 must match Driver::kFrame, or the limits of advance and frames
// would stand for different spans of game time.
constexpr int kMaxFrames = kMaxAdvanceSeconds * 60;
// Scripts are written by hand: anything larger is not one.
constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

// A picture's own name: its path inside the bundle or resource folder it came from, without that.
std::string PictureName(const Sprite& sprite) {
    const size_t slash = sprite.name.find_last_of('/');
    return slash == std::string::npos ? sprite.name : sprite.name.substr(slash + 1);
}

// Empty segments are dropped, so "/a//b/" gives a and b, and "" or "/" gives nothing. The pieces
// are views into path, so the caller's string must outlive the result.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) out.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return out;
}

// Matches segments[i] against the children of n and goes a level down for the next segment, adding
// only nodes that match the last one. Children are visited in order, so out ends up in tree order,
// which Find relies on. The caller must pass at least one segment, since segments[i] is read at
// once.
void Collect(const Node* n, const std::vector<std::string_view>& segments, size_t i,
             std::vector<Node*>& out) {
    for (const auto& child : n->children()) {
        // A node being destroyed is passed over with its whole subtree, so a script cannot match
        // something on its way out.
        if (child->isDying()) continue;
        if (segments[i] != "*" && child->name() != segments[i]) continue;
        if (i + 1 == segments.size())
            out.push_back(child.get());
        else
            Collect(child.get(), segments, i + 1, out);
    }
}

// Writes text in the form Tokenize reads back: a quote or backslash gets a backslash before it and
// a line break becomes \n, which also keeps a report on one line.
std::string Quote(std::string_view s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        if (c == '\n') {
            q += "\\n";
            continue;
        }
        q += c;
    }
    return q + "\"";
}

// Four significant digits, not four decimals: 1234.56 prints as 1235 and 0.123456 as 0.1235.
std::string FormatFloat(double v) {
    std::ostringstream s;
    s << std::setprecision(4) << v;
    return s.str();
}

// The upright box around the four transformed corners. A rotated node gets a box larger than
// itself: a 100 x 100 square turned by 45 degrees gives about 141.4 x 141.4.
Rect WorldBounds(const Node& n) {
    Vec2 c[4];
    n.WorldCorners(c);
    // Start from the first corner and not from zero, or a node lying wholly at positive
    // coordinates would get a box stretched to the origin.
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (Vec2 p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Uses the middle of the rectangle and not the node's own origin, so taps and drags land in the
// middle even when the rectangle is not centred on that origin.
Vec2 CentreOf(const Node& n) {
    return n.TransformPoint(n.localRect().Center());
}

// Accepts the text only when the whole of it is one int: "12" and "-3" pass, while "", "12a",
// "+5", "1.5" and a number too big for int give nullopt.
std::optional<int> ParseInt(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

}  // namespace

Driver::Driver(DriverServices services, std::ostream& out, std::ostream& err)
    : services_(services), out_(out), err_(err) {
    // The sink captures this, so the driver must stay at one address and the destructor must
    // remove the sink before log_ is gone. Lines logged between construction and the first script
    // line also count for the first expect log.
    sink_ = AddLogSink([this](LogLevel, std::string_view line) {
        if (log_.size() >= kMaxLogLines) log_.erase(log_.begin(), log_.begin() + kMaxLogLines / 2);
        log_.emplace_back(line);
    });
    RegisterBuiltins();
}

Driver::~Driver() {
    RemoveLogSink(sink_);
}

// Registering a name again replaces the earlier entry.
void Driver::AddCommand(std::string name, size_t minArgs, size_t maxArgs, Command fn) {
    commands_[std::move(name)] = Entry{minArgs, maxArgs, std::move(fn)};
}

// Returns false so that a command can write return d.Fail(...). The texts wait here until Run
// prints them, and a second call within a line overwrites the first.
bool Driver::Fail(std::string expected, std::string found) {
    expected_ = std::move(expected);
    found_ = std::move(found);
    return false;
}

void Driver::Step(int frames) {
    // While an HTTP request is in flight a frame lasts as long as it says, so the game's waits for
    // an answer (counted in game time) are real time and a script can wait for a real server.
    using Wall = std::chrono::steady_clock;
    // due adds up frame by frame, so time spent in the game's own step is taken off the next
    // sleep.
    Wall::time_point due = Wall::now();
    for (int i = 0; i < frames; ++i) {
        if (HttpRequestsInFlight()) {
            due += std::chrono::microseconds(static_cast<int64_t>(kFrame * 1e6));
            std::this_thread::sleep_until(due);
        } else {
            // With no request running, frames go as fast as they can. Moving due along keeps a
            // later request from starting with a deadline in the past and racing through frames to
            // catch up.
            due = Wall::now();
        }
        // The clock starts after the sleep, so onFrame hears only the cost of the game's step and
        // not the waiting.
        const auto start = Wall::now();
        services_.loop->Step(kFrame);
        if (onFrame) onFrame(std::chrono::duration<double>(Wall::now() - start).count());
    }
}

// Splits on spaces, tabs and carriage returns, the last so that files with CRLF line ends work. A
// quote opens a quoted argument only as its first character: a"b stays one plain argument. A # is
// an ordinary character here, since Run looks for comments only at the start of a line.
bool Driver::Tokenize(std::string_view line, Args& out, std::string& error) {
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        Arg arg;
        if (line[i] == '"') {
            // Kept with the text because "5" and 5 mean different things to prefs set, and a
            // quoted first token is not taken as a command.
            arg.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    // After a backslash, n gives a line break and other characters stand for
                    // themselves, so \t gives a plain t.
                    arg.text += e == 'n' ? '\n' : e;
                } else {
                    arg.text += c;
                }
            }
            if (!closed) {
                error = "a closing quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                arg.text += line[i++];
        }
        out.push_back(std::move(arg));
    }
    return true;
}

// Gathers the matches first, because an active node later in the tree wins over an inactive one
// before it: with two nodes at Menu/Play, the first inactive and the second active, the second is
// returned. A path with no segments means the scene root; no match gives nullptr.
Node* Driver::Find(std::string_view path) const {
    const Node* root = services_.loop->world().root();
    std::vector<std::string_view> segments = SplitPath(path);
    if (segments.empty()) return const_cast<Node*>(root);
    std::vector<Node*> matches;
    Collect(root, segments, 0, matches);
    for (Node* n : matches)
        if (n->activeInHierarchy()) return n;
    return matches.empty() ? nullptr : matches.front();
}

// For commands that cannot go on without the node: it either returns one or has called Fail, so on
// nullptr the caller just returns false.
Node* Driver::Require(const std::string& path) {
    if (Node* n = Find(path)) return n;
    // Say how far the path does reach, and what is there instead.
    std::vector<std::string_view> segments = SplitPath(path);
    std::string reached;
    const Node* at = services_.loop->world().root();
    // Try ever longer prefixes until one finds nothing. For Canvas/Menu/Play with no Play, reached
    // ends as Canvas/Menu and at is that node, whose children then show the real names next to the
    // misspelt one.
    for (std::string_view s : segments) {
        std::string next = reached.empty() ? std::string(s) : reached + "/" + std::string(s);
        const Node* n = Find(next);
        if (!n) break;
        reached = next;
        at = n;
    }
    std::string children;
    size_t shown = 0;
    for (const auto& c : at->children()) {
        if (shown++ == 12) {
            children += ", ...";
            break;
        }
        children += (children.empty() ? "" : ", ") + c->name();
    }
    Fail("a node at " + path, "nothing; " + (reached.empty() ? std::string("the scene root") : reached) +
                                  " has children [" + children + "]");
    return nullptr;
}

// Takes the text only if strtod uses all of it and the result is finite, so "", "3s", "nan" and
// "1e999" fail. Range checks such as s < 0 rely on this, since comparisons with NaN are false and
// would let it through.
bool Driver::Number(const Arg& a, double& out, const char* what) {
    char* end = nullptr;
    out = std::strtod(a.text.c_str(), &end);
    if (a.text.empty() || end != a.text.c_str() + a.text.size() || !std::isfinite(out))
        return Fail(what, Quote(a.text));
    return true;
}

// Prints one node per line, two spaces deeper per level, children after their parent. The
// rectangle is in world coordinates, the same space tap takes for X Y.
void Driver::Dump(const Node& n, int depth) {
    Rect r = WorldBounds(n);
    // A node switched off itself prints [inactive]; one that is on but under an inactive parent
    // prints [hidden by parent], so the two marks do not appear together.
    out_ << std::string(static_cast<size_t>(depth) * 2, ' ') << n.name()
         << (n.activeSelf() ? "" : " [inactive]")
         << (n.activeSelf() && !n.activeInHierarchy() ? " [hidden by parent]" : "") << " rect("
         << FormatFloat(r.x) << ", " << FormatFloat(r.y) << ", " << FormatFloat(r.w) << ", "
         << FormatFloat(r.h) << ")";
    if (auto* t = n.GetComponent<Text>()) out_ << " text " << Quote(t->text());
    if (auto* image = n.GetComponent<Image>(); image && image->sprite())
        out_ << " sprite " << Quote(PictureName(*image->sprite()));
    if (services_.registry) {
        std::string names;
        for (const auto& c : n.components()) {
            std::string_view name = services_.registry->NameOf(*c);
            names += (names.empty() ? "" : ", ") + std::string(name.empty() ? "?" : name);
        }
        if (!names.empty()) out_ << " {" << names << "}";
    }
    out_ << "\n";
    for (const auto& c : n.children()) Dump(*c, depth + 1);
}

// The commands capture nothing and work through d. RunLine has checked the argument count before a
// command starts, so a[0] and the rest can be read at once.
void Driver::RegisterBuiltins() {
    AddCommand("advance", 1, 1, [](Driver& d, const Args& a) {
        double s = 0;
        if (!d.Number(a[0], s, "a number of seconds")) return false;
        if (s < 0 || s > kMaxAdvanceSeconds)
            return d.Fail("a number of seconds, 0 to " + std::to_string(kMaxAdvanceSeconds), a[0].text);
        // Rounding matters: kFrame is the float nearest 1/60, a touch above it, so 1 / kFrame is
        // just under 60 and cutting off the fraction would give 59 frames. advance 0.5 steps 30
        // frames and advance 0.004 steps none.
        d.Step(static_cast<int>(std::lround(s / kFrame)));
        return true;
    });
    AddCommand("frames", 1, 1, [](Driver& d, const Args& a) {
        auto n = ParseInt(a[0].text);
        if (!n || *n < 0 || *n > kMaxFrames)
            return d.Fail("a number of frames, 0 to " + std::to_string(kMaxFrames), a[0].text);
        d.Step(*n);
        return true;
    });
    AddCommand("tap", 1, 2, [](Driver& d, const Args& a) {
        Vec2 p;
        // Two arguments are taken as a point, with no look at what lies there; one is a path, and
        // its node must be active.
        if (a.size() == 2) {
            double x = 0, y = 0;
            if (!d.Number(a[0], x, "a canvas x") || !d.Number(a[1], y, "a canvas y")) return false;
            p = {static_cast<float>(x), static_cast<float>(y)};
        } else {
            Node* n = d.Require(a[0].text);
            if (!n) return false;
            if (!n->activeInHierarchy())
                return d.Fail("an active node to tap at " + a[0].text, "it is inactive");
            p = CentreOf(*n);
        }
        Input& in = d.services().loop->input();
        // The move comes first so the pointer is in place when it goes down. Press and release get
        // a frame each, so the game runs once with the pointer held and once after the release
        // before the next script line.
        in.PointerMove(p.x, p.y);
        in.PointerDown(p.x, p.y);
        d.Step(1);
        in.PointerUp(p.x, p.y);
        d.Step(1);
        return true;
    });
    AddCommand("drag", 4, 4, [](Driver& d, const Args& a) {
        Node* n = d.Require(a[0].text);
        double dx = 0, dy = 0, s = 0;
        if (!n || !d.Number(a[1], dx, "a distance dx") || !d.Number(a[2], dy, "a distance dy") ||
            !d.Number(a[3], s, "a duration in seconds"))
            return false;
        if (!n->activeInHierarchy())
            return d.Fail("an active node to drag at " + a[0].text, "it is inactive");
        // The start is read once, so the drag follows a fixed straight line even if the node moves
        // along with the pointer.
        Vec2 from = CentreOf(*n), by{static_cast<float>(dx), static_cast<float>(dy)};
        // At least one step, so a drag of 0 seconds still moves. A drag of 0.5 seconds makes 30
        // moves, and the press and release add a frame each, 32 in all.
        int steps = std::max(1, static_cast<int>(std::lround(s / kFrame)));
        Input& in = d.services().loop->input();
        in.PointerMove(from.x, from.y);
        in.PointerDown(from.x, from.y);
        d.Step(1);
        for (int k = 1; k <= steps; ++k) {
            // k runs from 1 to steps, so the last move covers the full distance. The cast keeps
            // the division out of whole numbers, where it would give 0 up to the last step.
            Vec2 p = from + by * (static_cast<float>(k) / steps);
            in.PointerMove(p.x, p.y);
            d.Step(1);
        }
        in.PointerUp(from.x + by.x, from.y + by.y);
        d.Step(1);
        return true;
    });
    AddCommand("pinch", 3, 3, [](Driver& d, const Args& a) {
        Node* n = d.Require(a[0].text);
        double factor = 0, s = 0;
        if (!n || !d.Number(a[1], factor, "a scale factor") || !d.Number(a[2], s, "a duration in seconds"))
            return false;
        if (factor <= 0) return d.Fail("a scale factor above 0", a[1].text);
        // Two fingers on either side of the node's centre, 200 units apart, spreading to 200 x factor.
        Vec2 c = CentreOf(*n);
        // With factor 1.5 the fingers go from 200 to 300 units apart; over 0.1 s that is 6 steps,
        // and at step 3 dist is 250. The midpoint stays put, so the gesture does not also drag.
        const float from = 200, to = static_cast<float>(200 * factor);
        int steps = std::max(1, static_cast<int>(std::lround(s / kFrame)));
        Input& in = d.services().loop->input();
        in.TouchDown(0, c.x - from / 2, c.y);
        in.TouchDown(1, c.x + from / 2, c.y);
        d.Step(1);
        for (int k = 1; k <= steps; ++k) {
            float dist = from + (to - from) * static_cast<float>(k) / steps;
            in.TouchMove(0, c.x - dist / 2, c.y);
            in.TouchMove(1, c.x + dist / 2, c.y);
            d.Step(1);
        }
        in.TouchUp(0, c.x - to / 2, c.y);
        in.TouchUp(1, c.x + to / 2, c.y);
        d.Step(1);
        return true;
    });
    AddCommand("key", 1, 1, [](Driver& d, const Args& a) {
        auto key = KeyFromName(a[0].text);
        if (!key) return d.Fail("a key name (escape, return, space, a..z, 0..9, f1..f12, ...)", a[0].text);
        Input& in = d.services().loop->input();
        // The key is held for one frame. No frame follows the release here, so the game's next
        // step comes with the next line that steps.
        in.KeyDown(*key);
        d.Step(1);
        in.KeyUp(*key);
        return true;
    });
    AddCommand("expect text", 2, 2, [](Driver& d, const Args& a) {
        Node* n = d.Require(a[0].text);
        if (!n) return false;
        // A path to a button is enough: if the node has no Text of its own, one from its children
        // is read. The match is exact, case and spaces included.
        Text* t = n->GetComponent<Text>();
        if (!t) t = n->GetComponentInChildren<Text>(true);
        if (!t) return d.Fail("text " + Quote(a[1].text), "no Text on " + a[0].text);
        if (t->text() != a[1].text) return d.Fail("text " + Quote(a[1].text), "text " + Quote(t->text()));
        return true;
    });
    AddCommand("expect active", 2, 2, [](Driver& d, const Args& a) {
        if (a[1].text != "true" && a[1].text != "false") return d.Fail("true or false", a[1].text);
        Node* n = d.Require(a[0].text);
        if (!n) return false;
        bool want = a[1].text == "true";
        if (n->activeInHierarchy() != want) {
            std::string found = n->activeInHierarchy() ? "active" : "inactive";
            if (n->activeSelf() && !n->activeInHierarchy())
                found += " (active itself, under an inactive parent)";
            return d.Fail(want ? "active" : "inactive", found);
        }
        return true;
    });
    AddCommand("expect exists", 1, 1,
               [](Driver& d, const Args& a) { return d.Require(a[0].text) != nullptr; });
    // Uses Find, since finding nothing is the good outcome here. An inactive node still counts as
    // present and fails the check.
    AddCommand("expect missing", 1, 1, [](Driver& d, const Args& a) {
        if (Node* n = d.Find(a[0].text))
            return d.Fail("no node at " + a[0].text, "a node (" + n->Path() + ")");
        return true;
    });
    AddCommand("expect color", 5, 5, [](Driver& d, const Args& a) {
        Node* n = d.Require(a[0].text);
        if (!n) return false;
        double v[4];
        for (int i = 0; i < 4; ++i)
            if (!d.Number(a[static_cast<size_t>(i) + 1], v[i], "a colour component")) return false;
        // Components are 0..1 as the game's data writes them, or 0..255 when any exceeds 1.
        bool bytes = v[0] > 1 || v[1] > 1 || v[2] > 1 || v[3] > 1;
        // 255 122 89 255 becomes 1, 0.478, 0.349, 1. One value above 1 switches all four, so 255 0
        // 0 1 means an alpha of 1/255, while 1 1 1 1 is full white.
        for (double& x : v) x = bytes ? x / 255 : x;
        Graphic* g = n->GetComponent<Graphic>();
        if (!g) return d.Fail("a graphic's colour on " + a[0].text, "no Image or Text there");
        Color c = g->color();
        const double got[4] = {c.r, c.g, c.b, c.a};
        auto show = [](const double* x) {
            return FormatFloat(x[0]) + " " + FormatFloat(x[1]) + " " + FormatFloat(x[2]) + " " +
                   FormatFloat(x[3]);
        };
        // A byte step is 1/255, about 0.0039, so 0.006 lets a value off by one step pass and one
        // off by two (0.0078) fail.
        for (int i = 0; i < 4; ++i)
            if (std::fabs(got[i] - v[i]) > 0.006) return d.Fail("colour " + show(v), "colour " + show(got));
        return true;
    });
    // The picture an image shows, by its own name (without the bundle it came from); "none" for no picture.
    AddCommand("expect sprite", 2, 2, [](Driver& d, const Args& a) {
        Node* n = d.Require(a[0].text);
        if (!n) return false;
        Image* image = n->GetComponent<Image>();
        if (!image) return d.Fail("picture " + Quote(a[1].text) + " on " + a[0].text, "no Image there");
        const std::string got = image->sprite() ? PictureName(*image->sprite()) : "none";
        if (got != a[1].text) return d.Fail("picture " + Quote(a[1].text), "picture " + Quote(got));
        return true;
    });
    AddCommand("expect scale", 2, 2, [](Driver& d, const Args& a) {
        Node* n = d.Require(a[0].text);
        double want = 0;
        if (!n || !d.Number(a[1], want, "a scale")) return false;
        // The node's own scale, without its parents'. Only x and y are compared; z is just shown
        // in the report.
        Vec3 s = n->localScale();
        if (std::fabs(s.x - want) > 1e-3 || std::fabs(s.y - want) > 1e-3)
            return d.Fail("scale " + FormatFloat(want),
                          "scale " + FormatFloat(s.x) + " " + FormatFloat(s.y) + " " + FormatFloat(s.z));
        return true;
    });
    AddCommand("expect log", 1, 1, [](Driver& d, const Args& a) {
        // RunLine empties log_ after an expect command of whatever kind, so two expect log lines
        // in a row look at different stretches: the second sees only what was logged after the
        // first.
        for (const std::string& line : d.log_)
            if (line.find(a[0].text) != std::string::npos) return true;
        std::string last = d.log_.empty()
                               ? "no line logged since the last expect"
                               : std::to_string(d.log_.size()) + " lines, the last " + Quote(d.log_.back());
        return d.Fail("a logged line containing " + Quote(a[0].text), last);
    });
    AddCommand("screenshot", 1, 1, [](Driver& d, const Args& a) {
        if (!d.services().renderer) return d.Fail("a renderer to take a screenshot with", "none");
        if (!d.services().renderer->SaveScreenshot(*d.services().loop->world().root(), a[0].text))
            return d.Fail("a PNG written to " + a[0].text, "it could not be written (see the log)");
        return true;
    });
    // Draws and presents one frame of the current scene (headless frames draw nothing by themselves).
    AddCommand("render", 0, 0, [](Driver& d, const Args&) {
        if (!d.services().renderer) return d.Fail("a renderer to draw with", "none");
        d.services().renderer->Render(*d.services().loop->world().root());
        return true;
    });
    AddCommand("dump", 0, 1, [](Driver& d, const Args& a) {
        Node* n = a.empty() ? d.services().loop->world().root() : d.Require(a[0].text);
        if (!n) return false;
        d.Dump(*n, 0);
        d.out().flush();
        return true;
    });
    AddCommand("prefs set", 2, 2, [](Driver&, const Args& a) {
        // A quoted value is text; an unquoted integer is an integer; anything else is text.
        auto asInt = a[1].quoted ? std::nullopt : ParseInt(a[1].text);
        if (asInt)
            PrefsStore::Current().SetInt(a[0].text, *asInt);
        else
            PrefsStore::Current().SetString(a[0].text, a[1].text);
        return true;
    });
    AddCommand("prefs del", 1, 1, [](Driver&, const Args& a) {
        PrefsStore::Current().DeleteKey(a[0].text);
        return true;
    });
    AddCommand("expect prefs", 2, 2, [](Driver& d, const Args& a) {
        PrefsStore& store = PrefsStore::Current();
        // The stored kind decides how the expected value is read. A stored integer matches only an
        // unquoted integer, while stored text is compared with the argument's text, quoted or not,
        // so expect prefs K 5 passes for both 5 and "5".
        switch (store.KindOf(a[0].text)) {
            case PrefKind::None:
                return d.Fail(a[0].text + " = " + a[1].text, "no entry " + a[0].text);
            case PrefKind::Int: {
                int got = store.GetInt(a[0].text);
                auto want = a[1].quoted ? std::nullopt : ParseInt(a[1].text);
                if (!want || *want != got)
                    return d.Fail(a[0].text + " = " + (a[1].quoted ? Quote(a[1].text) : a[1].text),
                                  a[0].text + " = " + std::to_string(got) + " (an integer)");
                return true;
            }
            case PrefKind::String: {
                std::string got = store.GetString(a[0].text);
                if (got != a[1].text)
                    return d.Fail(a[0].text + " = " + Quote(a[1].text), a[0].text + " = " + Quote(got));
                return true;
            }
        }
        return true;
    });
    AddCommand("date", 1, 1, [](Driver& d, const Args& a) {
        if (!d.services().clock) return d.Fail("a clock to set", "none");
        if (!d.services().clock->SetFixedDate(a[0].text))
            return d.Fail("a real date as YYYY-MM-DD", a[0].text);
        return true;
    });
    AddCommand("lang", 1, 1, [](Driver& d, const Args& a) {
        if (!d.services().locale) return d.Fail("a locale to set", "none");
        if (!d.services().locale->SetOverride(a[0].text)) return d.Fail("a language code", a[0].text);
        return true;
    });
    // A data file said to be on its way or failed (the browser's stage bundle fetch), or here again.
    AddCommand("data", 2, 2, [](Driver& d, const Args& a) {
        const std::string& state = a[1].text;
        if (state != "fetching" && state != "failed" && state != "here")
            return d.Fail("fetching, failed or here", state);
        // The check above leaves three words, so the last branch can only mean here.
        HoldDataFile(a[0].text, state == "fetching" ? DataFetch::Fetching
                                : state == "failed" ? DataFetch::Failed
                                                    : DataFetch::Here);
        return true;
    });
    AddCommand("seed", 1, 1, [](Driver& d, const Args& a) {
        // ParseInt stops at int, so the full unsigned 64-bit range is parsed here. For an unsigned
        // type from_chars takes no minus sign, so -1 fails and does not wrap to a huge seed.
        uint64_t seed = 0;
        auto [end, ec] = std::from_chars(a[0].text.data(), a[0].text.data() + a[0].text.size(), seed);
        if (a[0].text.empty() || ec != std::errc() || end != a[0].text.data() + a[0].text.size())
            return d.Fail("a non-negative integer seed", a[0].text);
        Random::Current().Seed(seed);
        return true;
    });
    // These come last, so a name they shared with a command above would replace it.
    AddAdCommands(*this);
    AddDailyCommands(*this);
    AddPacingCommands(*this);
    AddHostCommands(*this);
}

// Needs at least one token; Run sees to that by skipping blank lines. The two-word name is tried
// first, so tap day 3 reaches the tap day command and not tap with a path of day.
bool Driver::RunLine(const Args& tokens) {
    const Entry* entry = nullptr;
    size_t skip = 1;
    std::string name = tokens[0].text;
    if (tokens.size() >= 2 && !tokens[0].quoted) {
        auto it = commands_.find(tokens[0].text + " " + tokens[1].text);
        if (it != commands_.end()) {
            entry = &it->second;
            skip = 2;
            name = it->first;
        }
    }
    if (!entry) {
        auto it = commands_.find(tokens[0].text);
        // A quoted first token is refused even when its text is a command's name. commands_ is
        // ordered, so the known names are listed sorted.
        if (it == commands_.end() || tokens[0].quoted) {
            std::string known;
            for (const auto& [k, v] : commands_) known += (known.empty() ? "" : ", ") + k;
            return Fail("a command (" + known + ")", Quote(tokens[0].text));
        }
        entry = &it->second;
    }
    Args args(tokens.begin() + static_cast<long>(skip), tokens.end());
    if (args.size() < entry->minArgs || args.size() > entry->maxArgs) {
        std::string want = entry->minArgs == entry->maxArgs
                               ? std::to_string(entry->minArgs)
                               : std::to_string(entry->minArgs) + " to " + std::to_string(entry->maxArgs);
        return Fail(want + " argument(s) after " + name, std::to_string(args.size()));
    }
    bool ok = entry->fn(*this, args);
    // Done after the command, so expect log still sees the lines, and done whether it passed or
    // not. The test is on the start of the name, so expect commands added by other files are
    // covered as well.
    if (name.rfind("expect", 0) == 0) log_.clear();
    return ok;
}

// Returns 0 when the script reaches its end and 1 at the first failing line. Blank and comment
// lines are counted too, so the reported number matches what an editor shows.
int Driver::Run(std::string_view script, const std::string& name) {
    int number = 0;
    size_t pos = 0;
    while (pos <= script.size()) {
        size_t nl = script.find('\n', pos);
        // A last line without a line break ends at the script's size, so it is still run.
        if (nl == std::string_view::npos) nl = script.size();
        std::string_view line = script.substr(pos, nl - pos);
        pos = nl + 1;
        ++number;
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') {
            if (nl == script.size()) break;
            continue;
        }
        Args tokens;
        std::string error;
        expected_.clear();
        found_.clear();
        bool ok =
            Tokenize(line, tokens, error) ? RunLine(tokens) : Fail(error, "the line ends inside quotes");
        if (!ok) {
            // Trailing blanks are cut for the report only. The character at first is not blank, so
            // the cut stops there at the latest and substr(first) stays in range.
            std::string_view shown = line;
            while (!shown.empty() && (shown.back() == '\r' || shown.back() == ' ')) shown.remove_suffix(1);
            err_ << name << ":" << number << ": " << shown.substr(first) << "\n"
                 << "  expected: " << expected_ << "\n"
                 << "  found:    " << found_ << "\n";
            err_.flush();
            return 1;
        }
        if (nl == script.size()) break;
    }
    return 0;
}

// Gives 2 for a path of the wrong kind or a script that is too large, 1 when the file cannot be
// opened, and otherwise what Run returns. A missing file passes the first two checks and is caught
// by the open.
int Driver::RunFile(const std::string& path) {
    // A folder opens as an empty stream; a script that ran nothing must not pass.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        err_ << path << ": not a script file (a folder or a device)\n";
        return 2;
    }
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(path, ec) > kMaxScriptBytes) {
        err_ << path << ": the script is over " << kMaxScriptBytes << " bytes\n";
        return 2;
    }
    // Binary mode keeps the bytes as they are; carriage returns are then skipped as blanks by Run
    // and Tokenize.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err_ << path << ": cannot read the script" << (ec ? " (" + ec.message() + ")" : "") << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Run(text.str(), path);
}

}  // namespace ts
