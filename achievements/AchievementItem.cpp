/*
 * Shows one record in a row and keeps hold of it, so the row can refresh itself. Reload finds the
 * child nodes and fills texts, mask and bar from the record; the medal comes separately through
 * ReloadSprite. When the row is enabled again, OnEnable asks the store for the record by id, since
 * the store may hold a different object by then.
 */
#include "achievements/AchievementItem.h"

#include <cmath>

#include "achievements/AchievementDataHandler.h"
#include "core/base/TextFit.h"
#include "platform/scene/Node.h"
#include "services/Language.h"

namespace ts {
namespace {

// Gives an empty Ref both when the child is missing and when it has no T, so callers test only the
// Ref.
template <class T>
Ref<T> ChildComponent(Node* row, std::string_view name) {
    Node* child = row->Find(name);
    return child ? Ref<T>(child->GetComponent<T>()) : Ref<T>();
}

void Show(const Ref<Text>& text, const std::string& value) {
    if (!text) return;
    text->SetText(value);
    FitText(*text, text->fontSize());
}

}  // namespace

std::string AchievementItem::ProgressLabel(const AchievementData& data) {
    if (data.target <= 0) return "100%";
    // The cast comes before the division, which would otherwise drop the fraction: 2 of 3 gives
    // 66.67 and shows "67%".
    const double p = static_cast<double>(data.progress) / data.target * 100.0;
    return std::to_string(std::lround(p)) + "%";
}

void AchievementItem::FindChildren() {
    Node* row = node();
    _unlockText = ChildComponent<Text>(row, "UnlockText");
    _descText = ChildComponent<Text>(row, "DescText");
    _progressText = ChildComponent<Text>(row, "ProgressText");
    _icon = ChildComponent<Image>(row, "Icon");
    _mask = row->Find("Mask");
}

void AchievementItem::Reload(const std::shared_ptr<AchievementData>& data) {
    if (!data || !node()) return;
    _data = data;
    FindChildren();
    Show(_unlockText, Language::GetNativeLanguageOrText(data->desc));
    Show(_descText, Language::GetNativeLanguageOrText(data->name));
    if (_progressText) _progressText->SetText(ProgressLabel(*data));
    if (_mask) _mask->SetActive(data->progress < data->target);
    if (Node* bar = node()->Find("ProgressBar/Fill"))
        if (auto* fill = bar->GetComponent<Image>()) {
            // A target of 0 or less fills the bar, matching the "100%" label, and avoids dividing
            // by zero; 1 of 4 gives 0.25.
            const float share = data->target <= 0
                                    ? 1.f
                                    : static_cast<float>(data->progress) / static_cast<float>(data->target);
            fill->SetFillAmount(share);
        }
}

void AchievementItem::ReloadSprite(SpritePtr sprite) {
    if (!node()) return;
    // Looked up here as well, so the medal can be set before any Reload.
    _icon = ChildComponent<Image>(node(), "Icon");
    if (_icon) _icon->SetSprite(std::move(sprite));
}

void AchievementItem::OnEnable() {
    if (!_data) return;
    // If the store has no such record, the row keeps what it shows.
    if (auto current = AchievementDataHandler::instance().GetAchievementData(_data->id)) Reload(current);
}

}  // namespace ts
