#pragma once
// Installs a service as the current instance for the lifetime of this object and puts the previous one
// back afterwards. Tests use it to swap in a double:
//     FakeClock clock;
//     ScopedCurrent<Clock> useClock(clock);
namespace ts {

template <class Service>
class ScopedCurrent {
public:
    explicit ScopedCurrent(Service& service) : previous_(Service::SetCurrent(&service)) {}
    ~ScopedCurrent() { Service::SetCurrent(previous_); }
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;

private:
    Service* previous_;
};

}  // namespace ts
