#pragma once
// In-process events between screens that hold no reference to each other. A listener registers a
// handler for an event name with itself as the target; a post calls every handler of that name at
// once, on the poster's stack, in the order the targets registered.
//
//   NotificationCenter::Default().Register(NotificationKey::ViewRewardAd, this,
//                                          [this](const NotificationMessage& m) { OnAd(m.BoolInfo()); });
//   ...
//   NotificationCenter::Default().RemoveRegister(NotificationKey::ViewRewardAd, this);   // in OnDestroy
//
// Targets are held by handle: a target destroyed without unregistering is skipped (and forgotten),
// never called. During a post, a target removed before its turn is not called, and one registered
// during the post is first called by the next post; posts may nest.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/NotificationMessage.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace ts::Notification {

class NotificationCenter {
public:
    // The single center of the current world (WorldServices), created on first use: a new world
    // starts with no handlers.
    static NotificationCenter& Default();

    // Registers `action` for `name` on behalf of `target`; registering again with the same name and
    // target replaces the handler and keeps the target's place.
    void Register(std::string_view name, const Object* target, NotificationDelegate action);
    // The storage step behind Register.
    void AddValue(std::string_view key1, const Object* key2, NotificationDelegate val);
    void RemoveRegister(std::string_view name, const Object* target);
    void Post(std::string_view name, std::any obj = {});

    // Live handlers registered for `name` (tests and dumps).
    size_t HandlerCount(std::string_view name) const;
    bool HasName(std::string_view name) const;

private:
    struct Entry {
        ObjectId key;        // the target's identity, kept after it dies
        Ref<Object> target;  // empty once the target is gone
        NotificationDelegate action;
        bool removed = false;
    };
    struct Targets {
        std::vector<Entry> entries;  // in registration order
        int busy = 0;                // posts of this name in progress
        bool dirty = false;          // removed entries wait for the outermost post to end
    };
    void Compact(Targets& t);

    // Entries live in the map's nodes, which never move, so a handler that registers another name
    // cannot invalidate the post in progress.
    std::map<std::string, Targets, std::less<>> _dic;
};

}  // namespace ts::Notification
