/*
 * Fills the achievement list when the panel wakes: it sets the title, collects the rows found
 * under its node and pairs them by position with the store's records, which come in ascending id.
 * No rows are created here, so the layout decides how many records can be shown. The store has to
 * be loaded before Awake, because the rows get their records here; later each row refreshes itself
 * in its own OnEnable.
 */
#include "achievements/AchievementPanel.h"

#include <string>

#include "achievements/AchievementDataHandler.h"
#include "core/base/TextFit.h"
#include "platform/assets/AssetBundles.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "services/Language.h"
#include "services/LanguageKey.h"

namespace ts {
namespace {
// The title shrinks to fit its banner in every language, down to this size.
constexpr int kMinTitleSize = 36;
}  // namespace

void AchievementPanel::Awake() {
    if (Node* title = node()->Find("Banner/Text"))
        if (auto* text = title->GetComponent<Text>()) {
            text->SetText(Language::GetNativeLanguage(LanguageKey::Achieve_Title));
            FitText(*text, text->fontSize(), kMinTitleSize);
        }
    _achievementItems.clear();
    for (AchievementItem* item : node()->GetComponentsInChildren<AchievementItem>())
        _achievementItems.emplace_back(item);

    const auto& records = AchievementDataHandler::instance().GetAchievementDatas();
    if (records.size() > _achievementItems.size())
        LogWarning("AchievementPanel: " + std::to_string(records.size()) + " achievements but only " +
                   std::to_string(_achievementItems.size()) + " rows; the rest are not shown");

    AssetBundles* assets = AssetBundles::Current();
    Bundle medals;
    if (assets) medals = assets->Open(kMedalBundle);
    // Stops at the shorter list: with 12 records and 14 rows, the last two rows are left
    // untouched.
    for (size_t i = 0; i < records.size() && i < _achievementItems.size(); ++i) {
        AchievementItem* row = _achievementItems[i].get();
        if (!row) continue;
        row->Reload(records[i]);
        // If the bundle did not open, the rows still get their texts and progress, with an empty
        // medal picture.
        SpritePtr medal = medals.isOpen() ? medals.LoadPicture(records[i]->medalPath) : nullptr;
        // A medal the bundle does not have leaves the picture empty (the bundle has logged it).
        if (medal && medal->placeholder) medal = nullptr;
        row->ReloadSprite(medal);
    }
    medals.Close(true);
}

}  // namespace ts
