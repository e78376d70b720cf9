/*
 * Lets a script ask for ads, end the one on screen and check which reward results were announced.
 * The "ad" command drives the ad code and steps a frame; results that arrive as ViewRewardAd
 * notifications collect in a shared ViewAdLog until "expect viewad" takes them.
 */
#include "app/AdCommands.h"

#include <memory>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/scene/Node.h"
#include "services/AdsManager.h"

namespace ts {
namespace {

using Notification::NotificationCenter;
using Notification::NotificationKey;

// Listens to "ViewAd" for as long as the driver's commands live.
struct ViewAdLog {
    // Identifies this listener: the same address registers and unregisters it.
    Node target{"DriverViewAd"};
    std::vector<bool> values;
    ViewAdLog() {
        // The callback keeps this pointer, so the log must stay at one address; the shared_ptr in
        // AddAdCommands sees to that.
        NotificationCenter::Default().Register(NotificationKey::ViewRewardAd, &target,
                                               [this](const auto& m) { values.push_back(m.BoolInfo()); });
    }
    ~ViewAdLog() { NotificationCenter::Default().RemoveRegister(NotificationKey::ViewRewardAd, &target); }
    // Reading empties the log: after false and true it gives "false,true", and a second call gives
    // "none".
    std::string Take() {
        std::string out;
        for (bool v : values) out += std::string(out.empty() ? "" : ",") + (v ? "true" : "false");
        values.clear();
        return out.empty() ? "none" : out;
    }
};

}  // namespace

void AddAdCommands(Driver& driver) {
    // The "expect viewad" closure holds the last reference, so the listener is removed when that
    // command is destroyed.
    auto viewAd = std::make_shared<ViewAdLog>();
    driver.AddCommand("ad", 1, 1, [](Driver& d, const Driver::Args& a) {
        const std::string& what = a[0].text;
        if (what == "reward") {
            AdsManager::PlayRewardVideoAd();
            d.Step(1);
            return true;
        }
        if (what == "interstitial") {
            AdsManager::PlayInterstitial();
            d.Step(1);
            return true;
        }
        LocalAdNetwork::Finish how;
        if (what == "complete") {
            how = LocalAdNetwork::Finish::Complete;
        } else if (what == "skip") {
            how = LocalAdNetwork::Finish::Skip;
        } else if (what == "fail") {
            how = LocalAdNetwork::Finish::Fail;
        } else {
            return d.Fail("reward, interstitial, complete, skip or fail", what);
        }
        // FinishShowing belongs to the local network, so with any other SDK the command fails
        // here.
        auto* ads = dynamic_cast<LocalAdNetwork*>(&AdSdk::Current());
        if (!ads) return d.Fail("the local ad network", "another ad SDK");
        if (!ads->FinishShowing(how)) return d.Fail("an ad on screen", "none");
        d.Step(1);  // its result arrives in the next frame
        return true;
    });
    driver.AddCommand("expect viewad", 1, 1, [viewAd](Driver& d, const Driver::Args& a) {
        // The values are used up even if the comparison fails.
        std::string found = viewAd->Take();
        if (found != a[0].text) return d.Fail("ViewAd " + a[0].text, found);
        return true;
    });
}

}  // namespace ts
