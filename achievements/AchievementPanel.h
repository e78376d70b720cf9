#pragma once
// The achievement list (the panel "AchievementPanel", built by the tab bar's achievement tab): one
// row per record of the achievement store, in id order, each with its medal from "achievement.ab".
// The layout provides the rows; row i shows record i.
#include <vector>

#include "achievements/AchievementItem.h"
#include "platform/scene/Component.h"

namespace ts {

class AchievementPanel : public Cloneable<AchievementPanel> {
public:
    static constexpr std::string_view kMedalBundle = "achievement.ab";

    // The rows: every active AchievementItem of the panel's tree, in tree order.
    RunState<std::vector<Ref<AchievementItem>>> _achievementItems;

protected:
    void Awake() override;
};

}  // namespace ts
