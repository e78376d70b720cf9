/*
 * Keeps a list of handlers per event name and calls them synchronously when that name is posted.
 * Handlers may register, unregister or post again while a post runs, so removal then only marks an
 * entry, and Compact erases the marked ones once the outermost post of that name has ended.
 * Entries are matched by the target's id, and a target found dead during a post is marked in the
 * same way.
 */
#include "core/base/NotificationCenter.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/WorldServices.h"

namespace ts::Notification {

NotificationCenter& NotificationCenter::Default() {
    return CurrentServices().Get<NotificationCenter>();
}

void NotificationCenter::Register(std::string_view name, const Object* target, NotificationDelegate action) {
    if (!target) {
        LogError("NotificationCenter.Register: argument null: target (for \"" + std::string(name) + "\")");
        return;
    }
    if (!action) {
        LogError("NotificationCenter.Register: argument null: action (for \"" + std::string(name) + "\")");
        return;
    }
    AddValue(name, target, std::move(action));
}

void NotificationCenter::AddValue(std::string_view key1, const Object* key2, NotificationDelegate val) {
    auto it = _dic.find(key1);
    if (it == _dic.end()) it = _dic.emplace(std::string(key1), Targets{}).first;
    Targets& t = it->second;
    for (Entry& e : t.entries) {
        // A removed entry is not revived: a target that unregisters and registers again during a
        // post gets a new entry at the end, which the running post does not reach.
        if (e.removed || !(e.key == key2->id())) continue;
        // The same target again: the newer handler takes the old one's place.
        e.action = std::move(val);
        return;
    }
    Entry e;
    e.key = key2->id();
    e.target = const_cast<Object*>(key2);
    e.action = std::move(val);
    t.entries.push_back(std::move(e));
}

void NotificationCenter::RemoveRegister(std::string_view name, const Object* target) {
    auto it = _dic.find(name);
    if (it == _dic.end()) {
        LogInfo("移除操作：没有这个通知");
        return;
    }
    // The name stays in the map after its last handler goes, so the log above appears only for
    // names that were never registered.
    if (!target) return;
    Targets& t = it->second;
    for (size_t i = 0; i < t.entries.size(); ++i) {
        Entry& e = t.entries[i];
        if (e.removed || !(e.key == target->id())) continue;
        // Erasing now would shift later entries under the loop in Post, which would skip a handler
        // and run past the end.
        if (t.busy > 0) {
            e.removed = true;
            t.dirty = true;
        } else {
            t.entries.erase(t.entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
}

void NotificationCenter::Post(std::string_view name, std::any obj) {
    auto it = _dic.find(name);
    if (it == _dic.end()) {
        LogInfo("抛通知操作：没有这个通知");
        return;
    }
    Targets& t = it->second;
    NotificationMessage message{std::string(name), std::move(obj)};
    // Counts nested posts of this name; every path through the loop must reach the matching
    // decrement, which is why exceptions from handlers are caught below.
    ++t.busy;
    // Only the entries present when the post began; registrations made by a handler wait for the next.
    const size_t n = t.entries.size();
    // Entries are reached by index, since a handler that registers for this name can make the
    // vector reallocate and leave references dangling.
    for (size_t i = 0; i < n; ++i) {
        if (t.entries[i].removed) continue;
        if (!t.entries[i].target) {
            // Destroyed without unregistering: its handler would reach a dead object.
            t.entries[i].removed = true;
            t.dirty = true;
            continue;
        }
        // A copy: the handler may replace its own registration while it runs.
        NotificationDelegate action = t.entries[i].action;
        try {
            action(message);
        } catch (const std::exception& ex) {
            LogError("notification \"" + message.message + "\": a handler threw: " + ex.what());
        } catch (...) {
            LogError("notification \"" + message.message + "\": a handler threw");
        }
    }
    // With a nested post the inner one brings busy from 2 to 1 and leaves the entries in place for
    // the outer loop.
    if (--t.busy == 0) Compact(t);
}

void NotificationCenter::Compact(Targets& t) {
    if (!t.dirty) return;
    std::erase_if(t.entries, [](const Entry& e) { return e.removed; });
    t.dirty = false;
}

size_t NotificationCenter::HandlerCount(std::string_view name) const {
    auto it = _dic.find(name);
    if (it == _dic.end()) return 0;
    // Counts neither marked entries nor those whose target has died, even while they are still
    // stored.
    return static_cast<size_t>(std::count_if(it->second.entries.begin(), it->second.entries.end(),
                                             [](const Entry& e) { return !e.removed && e.target; }));
}

bool NotificationCenter::HasName(std::string_view name) const {
    return _dic.find(name) != _dic.end();
}

}  // namespace ts::Notification
