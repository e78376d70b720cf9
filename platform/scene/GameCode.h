#pragma once
// The one rule for exceptions thrown by game code: whatever the toolkit calls during a frame (the
// lifecycle hooks, timers, routines and their wait conditions, tween callbacks and custom accessors,
// pointer handlers, event listeners and layout handlers) runs guarded. A throw is logged as an error
// naming the component's type, its node and the hook, and the frame goes on as if the call had
// returned: the component keeps its state (an Update that threw runs again next frame, a Start that
// threw counts as done), other components and later phases run as usual. Only a routine cannot go
// on after a throw: it ends, as it would at its last line.
#include <string>
#include <string_view>
#include <utility>

namespace ts {

class Component;

// The type of `c` as written in code ("ZelGamePanel"), without namespaces.
std::string ComponentTypeName(const Component& c);
// The description of a throw, for a log line: "ZelGamePanel.Update on Canvas/GamePanel(Clone)"
// (or the hook alone without a component) and what the exception says. Only inside a catch block.
std::string DescribeCurrentThrow(const Component* c, std::string_view hook);
// Logs the exception being handled as thrown from `hook` of `c` (null: no component).
void LogGameCodeThrow(const Component* c, std::string_view hook) noexcept;

// Runs `fn` under the rule above; true when it returned, false when it threw (and was logged).
template <class Fn>
bool GuardGameCode(const Component* c, std::string_view hook, Fn&& fn) noexcept {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        LogGameCodeThrow(c, hook);
        return false;
    }
}

}  // namespace ts
