#pragma once
// A list of listeners added in code, called in the order they were added.
//
// Dispatch has a busy guard: a listener may remove itself or any other listener, add listeners, or
// clear the list while the event runs. A listener removed during a dispatch is not called after its
// removal; one added during a dispatch is first called by the next dispatch. Nested dispatches of the
// same event are allowed. An exception from a listener is logged and the remaining listeners still run.
//
// Copies start empty: listeners usually capture the object they were added to, and a clone made by
// Instantiate must not call back into the original.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/GameCode.h"

namespace ts {

// Identifies one listener of one event; 0 is never handed out.
using ListenerId = uint32_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    ListenerId AddListener(Listener fn) {
        ListenerId id = nextId_++;
        if (nextId_ == 0) nextId_ = 1;
        if (!fn) return id;  // an empty function is accepted and never called
        // While dispatching, new listeners wait aside so the running loop's storage never moves.
        (busy_ > 0 ? pending_ : slots_).push_back({id, std::move(fn), false});
        return id;
    }

    // Returns false when no such listener is registered.
    bool RemoveListener(ListenerId id) {
        for (size_t i = 0; i < pending_.size(); ++i)
            if (pending_[i].id == id) {
                pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        for (size_t i = 0; i < slots_.size(); ++i) {
            Slot& s = slots_[i];
            if (s.id != id || s.removed) continue;
            if (busy_ > 0) {
                s.removed = true;  // erased when the outermost dispatch ends
                dirty_ = true;
            } else {
                slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        return false;
    }

    void RemoveAllListeners() {
        pending_.clear();
        if (busy_ == 0) {
            slots_.clear();
            return;
        }
        for (Slot& s : slots_) s.removed = true;
        dirty_ = true;
    }

    size_t listenerCount() const {
        size_t n = pending_.size();
        for (const Slot& s : slots_)
            if (!s.removed) ++n;
        return n;
    }

    void Invoke(Args... args) {
        ++busy_;
        // Only the slots present when the dispatch began; additions are in pending_.
        const size_t n = slots_.size();
        for (size_t i = 0; i < n; ++i) {
            if (slots_[i].removed) continue;
            GuardGameCode(nullptr, "event listener", [&] { slots_[i].fn(args...); });
        }
        if (--busy_ == 0) Settle();
    }

private:
    struct Slot {
        ListenerId id;
        Listener fn;
        bool removed;
    };

    void Settle() {
        if (dirty_) {
            std::erase_if(slots_, [](const Slot& s) { return s.removed; });
            dirty_ = false;
        }
        if (!pending_.empty()) {
            for (Slot& s : pending_) slots_.push_back(std::move(s));
            pending_.clear();
        }
    }

    std::vector<Slot> slots_;
    std::vector<Slot> pending_;
    int busy_ = 0;
    bool dirty_ = false;
    ListenerId nextId_ = 1;
};

}  // namespace ts
