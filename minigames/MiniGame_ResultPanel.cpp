/*
 * Fills in the end-of-game panel and takes the player out of the game. Reload() compares the score
 * with the stored best, saves it when it is at least as high, and writes the labels.
 * ContinueEvent() then fades out and removes the panel's parent, and the panel with it.
 */
#include "minigames/MiniGame_ResultPanel.h"

#include "core/base/UIFactory.h"
#include "minigames/MiniGameSupport.h"
#include "platform/scene/World.h"
#include "platform/storage/PrefsStore.h"
#include "services/LanguageKey.h"
#include "services/SoundType.h"

namespace ts::MiniGame {

void MiniGame_ResultPanel::Awake() {
    if (Button* b = _continuButton.get()) {
        SetLangAt(b->node(), LanguageKey::Continue);  // the label on the button's own node
        b->onClick().AddListener([this] { ContinueEvent(); });
    }
}

void MiniGame_ResultPanel::Reload(int score, std::string_view key) {
    PrefsStore& prefs = PrefsStore::Current();
    const std::string k(key);
    const int best = ReadBestScore(k);
    std::string_view praise = LanguageKey::Mini_Evaluation_A;
    // A tie counts as a best: with 40 stored, a score of 40 is written again and gets praise B,
    // while 39 leaves the store alone and gets praise A.
    if (score >= best) {
        prefs.SetInt(k, score);
        praise = LanguageKey::Mini_Evaluation_B;
    }
    SetLang(_praiseText.get(), praise);
    if (Text* t = _resultScoreText.get())
        t->SetText(ScoreLine(LanguageKey::Mini_BestScore, ReadBestScore(k)));
    if (Text* t = _resultCurrentScoreText.get()) t->SetText(ScoreLine(LanguageKey::Mini_CurrentScore, score));
}

void MiniGame_ResultPanel::ContinueEvent() {
    if (leaving_ || FadeRunning()) return;
    // Stays set, since the panel goes with the screen.
    leaving_ = true;
    Ref<Node> screen = node()->parent();
    Fade([screen] {
        if (Node* s = screen.get()) {
            if (UIFactory::instance)
                UIFactory::instance->DestoryGo(s);
            else
                Destroy(s);
        }
    });
    PlaySound(SoundType::GameBgm, 0.3f);
}

}  // namespace ts::MiniGame
