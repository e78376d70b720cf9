#include "play/GameWin.h"

#include "core/BtnGradient.h"
#include "core/UIPanelName.h"
#include "core/base/UIFactory.h"
#include "platform/scene/World.h"
#include "platform/storage/PrefsStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "play/DailyGamePanelBase.h"
#include "play/WindowSupport.h"
#include "play/ZelGamePanel.h"
#include "services/LanguageKey.h"
#include "services/SoundManager.h"
#include "services/SoundType.h"

namespace ts {

using namespace play_detail;

void GameWin::Awake() {
    if (_continueButton) _continueButton->onClick().AddListener([this] { ContinuEvent(); });
    if (_menuButton) _menuButton->onClick().AddListener([this] { MenuEvent(); });
    _gamePanel = FindObjectOfType<ZelGamePanel>();
    _dailyGamePanel = FindObjectOfType<DailyGamePanelBase>();
    _screen = StageScreen::EitherOf(_gamePanel.get(), _dailyGamePanel.get());
    SetChildLabel(_continueButton.get(), LanguageKey::Continue);
    SetChildLabel(_menuButton.get(), LanguageKey::Game_Menu);
    // The backdrop's own colour, which every showing fades back to.
    if (auto* backdrop = node()->GetComponent<Image>()) _backdropColor = backdrop->color();
    // The banner's text colour of the layout (ink on the coral ribbon), which it fades in to.
    if (Text* desc = _descText.get()) _descColor = desc->color();
}

void GameWin::OnEnable() {
    _leaving = false;
    if (_effect) _effect->SetActive(false);
    if (SoundManager::instance) SoundManager::instance->Play(SoundType::GameWin, 1);
    if (Text* desc = _descText.get()) {
        SetText(desc, LanguageKey::Mini_Evaluation_B);
        desc->SetColor(Color::Clear());
    }
    if (_continueButton) _continueButton->node()->SetActive(false);
    if (_menuButton) _menuButton->node()->SetActive(false);

    Image* backdrop = node()->GetComponent<Image>();
    Sequence seq = Sequence::Create();
    if (backdrop) {
        backdrop->SetColor(Color::Clear());
        seq.Append(Tweens::Color(backdrop, _backdropColor, 1));
    } else {
        seq.AppendInterval(1);
    }
    if (_descText)
        seq.Append(Tweens::Color(_descText.get(), _descColor, 1));
    else
        seq.AppendInterval(1);
    seq.SetLink(this).OnComplete([this] {
        Button* next = _continueButton.get();
        if (!next) {
            ShowMenuButton();
            return;
        }
        next->node()->SetActive(true);  // its BtnGradient fades the label in over a second
        if (auto* gradient = next->node()->GetComponent<BtnGradient>())
            gradient->SetAnimEndCallBack([this] { ShowMenuButton(); });
        else
            ShowMenuButton();
    });
}

void GameWin::ShowMenuButton() {
    PrefsStore& prefs = PrefsStore::Current();
    // The rating panel is created on one win only. The key is written only after the panel is
    // requested, so a win without a UIFactory leaves it for the next one.
    if (!prefs.GetFlag(kRateKey) && UIFactory::instance) {
        UIFactory::instance->CreateUI(UIPanelName::Rate, node());
        prefs.SetInt(kRateKey, 1);
    }
    if (_menuButton) _menuButton->node()->SetActive(true);
}

void GameWin::OnDisable() {
    // The reveal must not go on to show buttons in a window hidden halfway through.
    Tweens::Kill(this);
    StopCelebration();
}

void GameWin::StopCelebration() {
    // The celebration's ribbon spawner takes "Stop": the ribbons still falling go with the window.
    Node* effect = node()->Find("WinEffect");
    if (!effect) return;
    Scalar none;
    // Walks the subtree with an explicit stack. Children are collected after their parent's
    // components have run, so the list reflects what "Stop" did to it.
    std::vector<Node*> pending{effect};
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        for (const auto& c : n->components()) c->Invoke("Stop", none);
        for (const auto& child : n->children()) pending.push_back(child.get());
    }
}

void GameWin::ContinuEvent() {
    Ref<GameWin> self(this);
    // Leaving by itself under the fade: the deal below closes every other window but this one.
    _leaving = true;
    auto hide = [self] {
        if (self) self->node()->SetActive(false);
    };
    // ContinueAfterWin does the work and also reports the result: true means there is something to
    // play and the window is only hidden; false, or no screen, destroys the window's parent as the
    // menu button does.
    if (StageScreen* screen = _screen.get(); screen && screen->ContinueAfterWin()) {
        Fade(hide);  // what comes next was built under the window
    } else {
        Fade([self] {
            if (self && UIFactory::instance) UIFactory::instance->DestoryGo(self->node()->parent());
        });
    }
}

void GameWin::MenuEvent() {
    // The Ref is tested when the fade calls back, as the window may be gone by then.
    Ref<GameWin> self(this);
    Fade([self] {
        if (self && UIFactory::instance) UIFactory::instance->DestoryGo(self->node()->parent());
    });
}

}  // namespace ts
