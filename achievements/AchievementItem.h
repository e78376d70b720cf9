#pragma once
// One row of the achievement list: the medal, the title, the description, the percentage with a bar,
// and a mask over the row while the achievement is unfinished. The row's children are looked up by
// name every time it is filled: "UnlockText" (the description), "DescText" (the title),
// "ProgressText", "Icon", "Mask", and an optional "ProgressBar" whose child "Fill" is a horizontally
// filled image.
#include <memory>
#include <string>

#include "achievements/AchievementData.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ts {

class AchievementItem : public Cloneable<AchievementItem> {
public:
    // Fills the row from `data` (null: the row is left as it is).
    void Reload(const std::shared_ptr<AchievementData>& data);
    // Sets the medal picture.
    void ReloadSprite(SpritePtr sprite);

    // The percentage a record shows: progress / target × 100, rounded to the nearest integer, with
    // "%" ("33%"). A record without a positive target is complete and shows "100%".
    static std::string ProgressLabel(const AchievementData& data);

    RunState<Ref<Text>> _unlockText;
    RunState<Ref<Text>> _descText;
    RunState<Ref<Text>> _progressText;
    RunState<Ref<Image>> _icon;
    RunState<Ref<Node>> _mask;
    RunState<std::shared_ptr<AchievementData>> _data;

protected:
    // Shown again with a record: refilled from the store's current record of the same id (the medal
    // stays).
    void OnEnable() override;

private:
    void FindChildren();
};

}  // namespace ts
