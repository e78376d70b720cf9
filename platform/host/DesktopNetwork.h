#pragma once
// A desktop always counts as online unless a setting (--ads offline) forces it off.
#include "platform/host/Network.h"

namespace ts {

class DesktopNetwork : public Network {
public:
    bool IsReachable() override { return !forcedOffline_; }
    void SetForcedOffline(bool offline) { forcedOffline_ = offline; }

private:
    bool forcedOffline_ = false;
};

}  // namespace ts
