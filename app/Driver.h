#pragma once
// The automation driver: runs a script of plain lines against the live game, headless or in a
// window, one fixed 1/60 s frame at a time.
//
//   advance SECONDS | frames N
//   tap PATH | tap X Y | drag PATH DX DY SECONDS | pinch PATH FACTOR SECONDS | key NAME
//   expect text PATH "TEXT" | expect active PATH true|false | expect exists PATH | expect missing PATH
//   expect color PATH R G B A | expect scale PATH X | expect log "TEXT" | expect prefs KEY VALUE
//   prefs set KEY VALUE | prefs del KEY | date YYYY-MM-DD | lang CODE | seed N
//   data FILE fetching|failed|here
//   screenshot FILE | dump PATH | # comment
//   ad reward|interstitial|complete|skip|fail | expect viewad VALUES   (see AdCommands.h)
//   expect day N STATE | tap day N | daily solve                       (see DailyCommands.h)
//   live SECONDS | report frames                                       (see PacingCommands.h)
//   host NAME ARG | expect opened|vibrated|toggle|sound ...              (see HostCommands.h)
//
// Paths are node names from the scene root joined by '/', a segment may be '*' (any one name);
// a path means the first active node in tree order that matches it (or, when none is active, the
// first match, so `expect active ... false` can see it). Arguments with spaces are quoted ("...",
// with \" and \\ inside). The first failing line - an unknown command, a malformed line, a path
// that matches nothing, an expectation not met - is reported with its line number, what was
// expected and what was found, and ends the run.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

class GameLoop;
class Renderer;
class Node;
class SystemClock;
class SdlLocale;
class ComponentRegistry;

struct DriverServices {
    GameLoop* loop = nullptr;
    Renderer* renderer = nullptr;                 // null: screenshot fails
    SystemClock* clock = nullptr;                 // null: date fails
    SdlLocale* locale = nullptr;                  // null: lang fails
    const ComponentRegistry* registry = nullptr;  // names components in dumps
};

class Driver {
public:
    static constexpr float kFrame = 1.f / 60;

    struct Arg {
        std::string text;
        bool quoted = false;
    };
    using Args = std::vector<Arg>;
    // A command gets the arguments after its name; it returns false after calling Fail().
    using Command = std::function<bool(Driver&, const Args&)>;

    Driver(DriverServices services, std::ostream& out, std::ostream& err);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // 0 when every line passed; 1 at the first failure, reported on `err`.
    int RunFile(const std::string& path);
    int Run(std::string_view script, const std::string& name);

    // `name` may be two words ("expect text"); argument counts are checked before `fn` runs.
    void AddCommand(std::string name, size_t minArgs, size_t maxArgs, Command fn);

    Node* Find(std::string_view path) const;
    // Records what a failing command expected and found; always returns false.
    bool Fail(std::string expected, std::string found);
    void Step(int frames);
    const DriverServices& services() const { return services_; }
    // Called after every frame the driver steps, with its wall time in seconds.
    std::function<void(double)> onFrame;
    std::ostream& out() { return out_; }

    // Splits a line into arguments; false (with `error`) for an unterminated quote.
    static bool Tokenize(std::string_view line, Args& out, std::string& error);

private:
    struct Entry {
        size_t minArgs, maxArgs;
        Command fn;
    };
    void RegisterBuiltins();
    bool RunLine(const Args& tokens);
    Node* Require(const std::string& path);  // Find, or Fail
    bool Number(const Arg& a, double& out, const char* what);
    void Dump(const Node& node, int depth);

    DriverServices services_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Entry, std::less<>> commands_;
    std::vector<std::string> log_;  // lines logged since the last expect
    int sink_ = -1;
    std::string expected_, found_;
};

}  // namespace ts
