#pragma once
// A component member that belongs to one run of the component rather than to its layout: a copy
// (what Instantiate makes of a template or of a live node) starts with a fresh value instead of the
// original's. The fresh value is T{Fresh...}, so RunState<bool, true> starts, and restarts, true.
//
// A component's members are of two kinds. What a layout sets is listed in Reflect and copied as it
// is; what a run builds up (handles of running tweens and requests, counters, caches, spawned nodes,
// callbacks that capture `this`) is a RunState. Neither needs a hand-written copy constructor, so
// no component keeps a second list of its fields that could drift from Reflect.
//
// A class type is inherited from, so the member keeps every member function of T; a scalar or a
// final class is held, converts to T& and gives its members through ->.
#include <type_traits>
#include <utility>

namespace ts {

template <class T>
concept RunStateInherits = std::is_class_v<T> && !std::is_final_v<T>;

template <class T, auto... Fresh>
class RunState;

template <class T, auto... Fresh>
requires RunStateInherits<T>
class RunState<T, Fresh...> : public T {
public:
    using T::T;
    using T::operator=;
    RunState() : T{Fresh...} {}
    RunState(const T& value) : T(value) {}
    RunState(T&& value) : T(std::move(value)) {}
    RunState(const RunState&) : T{Fresh...} {}
    // A move is no copy: the value goes along (std::function, for one, moves a callable this way).
    RunState(RunState&& other) : T(std::move(static_cast<T&>(other))) {}
    RunState& operator=(const RunState&) = delete;
};

template <class T, auto... Fresh>
requires(!RunStateInherits<T>) class RunState<T, Fresh...> {
public:
    RunState() = default;
    RunState(T value) : value_(std::move(value)) {}
    RunState(const RunState&) {}
    RunState(RunState&& other) : value_(std::move(other.value_)) {}
    RunState& operator=(const RunState&) = delete;
    RunState& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }

    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T value_{Fresh...};
};

}  // namespace ts
