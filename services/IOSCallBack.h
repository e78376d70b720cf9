#pragma once
// Receives the results of video ads that an iOS host shows itself: "ShowRwardVideoCallback" (a
// rewarded video) and "ShowVideoCallback" (a full-screen video), each with "True" or "False". Each
// first lifts the global audio pause the host's ad put on, then posts the result ("ViewAd" or
// "EnergyRecovery"), then reports the outcome (10 watched, 20 not). The audio pause is the output
// device's (SoundChannel::Backend()), which every channel plays through. A text other than true or false
// is logged and changes nothing.
#include <functional>
#include <string_view>

#include "platform/scene/Component.h"

namespace ts {

class IOSCallBack : public Cloneable<IOSCallBack> {
public:
    void ShowRwardVideoCallback(std::string_view argument);
    void ShowVideoCallback(std::string_view argument);

    bool Invoke(std::string_view method, const Scalar& arg) override;

    // The ad-outcome report (10 watched, 20 not); the reporting client installs itself here.
    static inline std::function<void(int status)> postAdRecord;

private:
    void Deliver(std::string_view method, std::string_view event, std::string_view argument);
};

}  // namespace ts
