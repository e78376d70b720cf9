#pragma once
// Reachability for tests: whatever it was set to.
#include "platform/host/Network.h"

namespace ts {

class FakeNetwork : public Network {
public:
    explicit FakeNetwork(bool reachable = true) : reachable_(reachable) {}
    bool IsReachable() override { return reachable_; }
    void SetReachable(bool reachable) { reachable_ = reachable; }

private:
    bool reachable_;
};

}  // namespace ts
