#include "daily/TrophyPanel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/TextFit.h"
#include "core/base/UIFactory.h"
#include "daily/DailyChallengeData.h"
#include "platform/scene/World.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/SafeArea.h"
#include "play/WindowSupport.h"
#include "services/Language.h"
#include "services/LanguageKey.h"

namespace ts {
namespace {

void SetKeyText(const Ref<Text>& text, std::string_view key) {
    if (!text) return;
    text->SetText(Language::GetNativeLanguage(key));
    // The current size is the upper limit, so a repeated call starts from whatever an earlier fit
    // left.
    FitText(*text, text->fontSize());
}

}  // namespace

void TrophyPanel::Awake() {
    play_detail::SetChildLabel(_quitButton.get(), LanguageKey::Set_Quit);
    SetKeyText(_titleText, LanguageKey::Trophy);
    SetKeyText(_tipText, LanguageKey::TrophyDesc);

    // An unreadable saved list is logged by the reader and shows as no trophy.
    const std::vector<std::string> trophies = DailyChallengeData::ReadTrophies();
    // The hint stands in for the list while there is nothing to show.
    if (_tipText) _tipText->node()->SetActive(trophies.empty());
    if (!trophies.empty()) {
        Node* item = _item.get();
        Node* parent = _parent.get();
        if (item && parent) {
            for (const std::string& time : trophies) {
                Node* entry = Instantiate(*item, parent);
                // Placing each copy last keeps the saved order on screen.
                entry->SetAsLastSibling();
                if (Node* label = entry->Find("Text"))
                    if (auto* text = label->GetComponent<Text>()) text->SetText(time);
                // The template stays inactive, so its copy is switched on here, after it has its
                // label.
                entry->SetActive(true);
            }
        }
        SetKeyText(_quitText, LanguageKey::Set_Quit);
        SetKeyText(_titleText, LanguageKey::Trophy);
    }

    if (_quitButton) _quitButton->onClick().AddListener([this] { QuitEvent(); });
}

void TrophyPanel::QuitEvent() {
    // The fade may run the action later, when the panel could already be gone; the Ref lets the
    // action notice that.
    Ref<Node> self = node();
    play_detail::Fade([self] {
        if (!self) return;
        if (UIFactory::instance)
            UIFactory::instance->DestoryGo(self.get());
        else
            Destroy(self.get());
    });
}

void TrophyListScroll::Start() {
    if (_content) _top = _content->localPosition().y;
}

float TrophyListScroll::Overflow() const {
    Node* content = _content.get();
    if (!content) return 0;
    const auto* grid = content->GetComponent<GridLayout>();
    int shown = 0;
    for (const auto& child : content->children())
        if (child->activeSelf()) ++shown;
    if (!grid || shown == 0) return 0;
    const int perRow = std::max(1, grid->count());
    // Rounds up: 7 entries at 3 per row give (7 + 2) / 3 = 3 rows.
    const int rows = (shown + perRow - 1) / perRow;
    // Each row with the gap below it, where its labels sit.
    const float height = rows * (grid->cellSize().y + grid->spacing().y);
    return std::max(0.f, height - node()->size().y);
}

float TrophyListScroll::Top() const {
    const auto* safeArea = node()->GetComponent<SafeArea>();
    return _top + (safeArea ? (node()->size().y - safeArea->layoutSize().y) / 2 : 0.f);
}

void TrophyListScroll::Update() {
    // The viewport may have grown or shrunk since the last frame: the list's top stays at its top.
    Node* content = _content.get();
    if (!content) return;
    Vec3 p = content->localPosition();
    const float y = Top() + std::clamp(static_cast<float>(_scrolled), 0.f, Overflow());
    if (y == p.y) return;
    p.y = y;
    content->SetLocalPosition(p);
}

// Nothing to prepare, since each drag event brings its own delta.
void TrophyListScroll::OnBeginDrag(PointerEvent&) {}

void TrophyListScroll::OnDrag(PointerEvent& e) {
    Node* content = _content.get();
    if (!content) return;
    Vec3 p = content->localPosition();
    const float top = Top();
    // The finger moves in canvas units; the list in the viewport's, which a safe area may scale.
    const float scale = node()->lossyScale().y;
    p.y = std::clamp(p.y + e.delta.y / (scale > 0 ? scale : 1.f), top, top + Overflow());
    _scrolled = p.y - top;
    content->SetLocalPosition(p);
}

void TrophyListScroll::OnEndDrag(PointerEvent&) {}

}  // namespace ts
