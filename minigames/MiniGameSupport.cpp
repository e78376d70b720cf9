/*
 * Stateless helpers that the mini-game screens call for node lookup, label and grid fitting,
 * pictures, texts, sound, fades and saved scores. The label helpers end in SetText, with the
 * fitting ones then shrinking the font, while the rest hand over to the platform or a service.
 * Null nodes and labels are passed over, and a scene without a sound manager or fade is allowed
 * for, so callers need not test first.
 */
#include "minigames/MiniGameSupport.h"

#include "core/base/TextFit.h"
#include "core/base/UIGradient.h"
#include "platform/assets/AssetBundles.h"
#include "platform/scene/Node.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/GameToSystem.h"
#include "services/Language.h"
#include "services/SoundManager.h"

namespace ts::MiniGame {

// The search finishes one branch before the next, so a deep match in an early child wins over a
// shallow one in a later child.
Node* FindDescendant(Node* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (const auto& child : root->children())
        if (Node* found = FindDescendant(child.get(), name)) return found;
    return nullptr;
}

void SetFitted(Text* text, const std::string& value, int maxSize) {
    if (!text) return;
    text->SetText(value);
    FitText(*text, maxSize);
}

void FitGrid(GridLayout* grid, int count, int rows, float maxWidth) {
    if (!grid || rows < 1) return;
    grid->SetConstraint(GridConstraint::FixedRowCount);
    grid->SetCount(rows);
    // Rounds up so that a partly filled board still gets its last column: 16 tiles in 3 rows give
    // (16 + 2) / 3 = 6 columns.
    const int columns = (count + rows - 1) / rows;
    const Vec2 cell = grid->cellSize(), gap = grid->spacing();
    const float w = static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * gap.x;
    const float h = static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * gap.y;
    Node* board = grid->node();
    board->SetSize({w, h});
    // Only shrinks: a board 1250 wide under a limit of 1000 gets scale 0.8, while a narrower one
    // stays at 1.
    const float scale = w > maxWidth ? maxWidth / w : 1.f;
    board->SetLocalScale({scale, scale, 1});
}

std::vector<SpritePtr> UiPictures(const std::vector<std::string>& names) {
    std::vector<SpritePtr> pictures;
    AssetBundles* assets = AssetBundles::Current();
    Bundle ui;
    if (assets) ui = assets->Open("ui.ab");
    // A null is pushed when the bundle is not open, so the result has one entry per name and
    // callers may index it in step with their own list.
    for (const std::string& name : names) pictures.push_back(ui.isOpen() ? ui.LoadPicture(name) : nullptr);
    ui.Close(true);
    return pictures;
}

std::string PictureName(const SpritePtr& sprite) {
    if (!sprite) return {};
    const size_t slash = sprite->name.find_last_of('/');
    return slash == std::string::npos ? sprite->name : sprite->name.substr(slash + 1);
}

std::string Lang(std::string_view key) {
    return Language::GetNativeLanguage(key);
}

void SetLang(Text* text, std::string_view key) {
    if (text) text->SetText(Lang(key));
}

void SetLangAt(Node* node, std::string_view key) {
    if (!node) return;
    Text* text = node->GetComponent<Text>();
    if (!text) text = node->GetComponentInChildren<Text>(true);
    // The label's present font size is the upper limit here, so a repeated call would start from
    // the already shrunk size.
    if (text) SetFitted(text, Lang(key), text->fontSize());
}

std::string ScoreLine(std::string_view key, int value) {
    return Lang(key) + ": " + std::to_string(value);
}

// With a fade the action is handed over to it; without one it runs before this call returns, so
// callers must cope with both.
void Fade(std::function<void()> action) {
    if (UIGradient::instance)
        UIGradient::instance->Show(std::move(action));
    else if (action)
        action();
}

bool FadeRunning() {
    return UIGradient::instance && UIGradient::instance->IsShowing();
}

void PlaySound(std::string_view name, float value) {
    if (SoundManager::instance) SoundManager::instance->Play(name, value);
}

void PlayInterstitial() {
    AdsManager::PlayInterstitial();
}

void Vibrate() {
    GameToSystem::Vibrator();
}

int ReadBestScore(std::string_view key) {
    return PrefsStore::Current().GetIntInRange(key, 0, kMaxBestScore);
}

}  // namespace ts::MiniGame
