#pragma once
// The event of a widget (a button's click, a toggle's value change): the persistent handlers from
// the layout run first, in layout order, then the listeners added in code.
// A copy keeps the persistent handlers (Instantiate remaps their targets) and no listeners.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Node.h"
#include "platform/ui/Event.h"
#include "platform/ui/PersistentHandler.h"

namespace ts {

namespace detail {
inline Scalar ToScalar() {
    return {};
}
template <class T>
Scalar ToScalar(const T& v) {
    Scalar s;
    if constexpr (std::is_same_v<T, bool>) {
        s.kind = Scalar::Kind::Bool;
        s.boolean = v;
    } else if constexpr (std::is_arithmetic_v<T>) {
        s.kind = Scalar::Kind::Number;
        s.number = static_cast<double>(v);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        s.kind = Scalar::Kind::String;
        s.text = std::string(std::string_view(v));
    }
    return s;
}
}  // namespace detail

template <class... Args>
class UiEvent : public Event<Args...> {
public:
    std::vector<PersistentHandler> persistent;

    void Invoke(Args... args) { InvokeFrom(nullptr, {}, args...); }

    // `owner` and `name` only serve the log line of a failing handler.
    void InvokeFrom(const Node* owner, std::string_view name, Args... args) {
        if (!persistent.empty()) {
            Scalar value;
            if constexpr (sizeof...(Args) == 1) value = detail::ToScalar(args...);
            std::string where = owner ? owner->Path() : std::string();
            if (!name.empty()) where += (where.empty() ? "" : " ") + std::string(name);
            // By index over a snapshot of the count: a handler may add handlers or rebuild the list.
            const size_t n = persistent.size();
            for (size_t i = 0; i < n && i < persistent.size(); ++i) {
                PersistentHandler h = persistent[i];  // the list may be reallocated by the call
                RunPersistentHandler(h, value, where);
            }
        }
        Event<Args...>::Invoke(args...);
    }
};

}  // namespace ts
