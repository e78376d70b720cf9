#include "services/DesktopHostCore.h"

#include <cmath>
#include <memory>
#include <vector>

#include <SDL.h>

#include "core/base/CommonConfigs.h"
#include "platform/assets/AssetBundles.h"
#include "platform/host/Clipboard.h"
#include "platform/host/UrlEncode.h"
#include "platform/host/UrlOpener.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "services/AndroidSdkCore.h"
#include "services/DeviceMessages.h"
#include "services/Language.h"
#include "services/LanguageKey.h"

namespace ts {
namespace {

Ref<Node> gToast;
Sequence gShake;
SDL_Point gWindowAtRest{};

// The game's own window, when it has one that can be moved (not headless, not full screen).
SDL_Window* MovableWindow() {
    auto* renderer = dynamic_cast<SdlRenderer*>(Renderer::Current());
    SDL_Window* window = renderer ? renderer->window() : nullptr;
    if (!window) return nullptr;
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) return nullptr;
    return window;
}

}  // namespace

void DesktopHostCore::ShareGame() {
    const std::string_view url = AndroidSdkCore::AppUrl;
    if (Clipboard::Current().SetText(url)) {
        outputs_.toast(Language::GetNativeLanguage(LanguageKey::Share_Copied));
    } else {
        LogWarning("share: the clipboard refused the store link");
        outputs_.toast(Language::GetNativeLanguage(LanguageKey::Share_CopyFailed));
    }
}

void DesktopHostCore::Vibrator() {
    ++vibrations;
    outputs_.shake();
}

void DesktopHostCore::ShowMessage(std::string_view message) {
    outputs_.toast(message);
}

std::string DesktopHostCore::MailtoAddress() {
    return "mailto:" + std::string(CommonConfigs::EmailPath) +
           "?subject=" + UrlEncode(AndroidSdkCore::EmailSubject());
}

void DesktopHostCore::ComposeEmail() {
    OpenUrl(MailtoAddress());
}

void DesktopHostCore::JudgePad() {
    DeviceMessages::Send("SystemCallback", "IsPad", outputs_.isTablet() ? "True" : "False");
}

bool DesktopHostCore::WindowIsTabletShaped() {
    Renderer* renderer = Renderer::Current();
    if (!renderer) return false;
    Vec2 size = renderer->windowSize();
    return size.y > 0 && size.x / size.y >= 0.74f;
}

void DesktopHostCore::ShowBottomToast(std::string_view message) {
    World* world = World::Current();
    if (!world) {
        LogInfo("toast: " + std::string(message));
        return;
    }
    if (Node* old = gToast.get()) Destroy(old);

    // A top node of its own, in front of every canvas.
    Node* bar = world->root()->CreateChild(kToastNodeName);
    bar->SetLocalPosition({0, -670});
    bar->SetSize({900, 140});
    // Held as far above a home bar as above the canvas edge, so it stays clear of the tab bar.
    bar->AddComponent<SafeArea>()->SetExtent(-290, 70);
    auto* back = bar->AddComponent<Image>();
    back->SetRaycastTarget(false);  // a toast never takes a touch
    // The toast pill of the UI art when the data folder has it, else a plain ink bar.
    AssetBundles* assets = AssetBundles::Current();
    SpritePtr pill = assets ? assets->LoadPictureResource("UI/toast_bar") : nullptr;
    if (pill && !pill->placeholder)
        back->SetSprite(std::move(pill));
    else
        back->SetColor(Color::FromBytes(0x2E, 0x2A, 0x3B, 235));
    Node* textNode = bar->CreateChild("Text");
    textNode->SetSize({820, 120});
    auto* text = textNode->AddComponent<Text>();
    text->SetText(std::string(message));
    text->SetFontSize(38);
    text->SetColor(Color::FromBytes(0xFF, 0xF6, 0xE5));
    text->SetRaycastTarget(false);
    gToast = bar;

    // Fade in, stay, fade out, go.
    const Color backColor = back->color(), textColor = text->color();
    back->SetAlpha(0);
    text->SetAlpha(0);
    Sequence::Create()
        .Append(Tweens::Fade(back, backColor.a, 0.15f))
        .Join(Tweens::Fade(text, textColor.a, 0.15f))
        .AppendInterval(kToastSeconds)
        .Append(Tweens::Fade(back, 0, 0.3f))
        .Join(Tweens::Fade(text, 0, 0.3f))
        .SetLink(bar)
        .OnComplete([ref = Ref<Node>(bar)] {
            if (Node* n = ref.get()) Destroy(n);
        });
}

void DesktopHostCore::ShakeScreen() {
    SDL_Window* window = MovableWindow();
    if (gShake.IsActive()) {
        gShake.Kill();
        if (window) SDL_SetWindowPosition(window, gWindowAtRest.x, gWindowAtRest.y);
    }
    if (!window) return;
    SDL_GetWindowPosition(window, &gWindowAtRest.x, &gWindowAtRest.y);
    // Offsets in canvas units (1080 across), turned into window pixels.
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const float pixelsPerUnit = static_cast<float>(width) / 1080.f;
    static constexpr float kSteps[][2] = {{18, 0.04f}, {-18, 0.07f}, {10, 0.06f}, {-6, 0.05f}, {0, 0.04f}};
    auto offset = std::make_shared<float>(0.f);
    auto apply = [offset, pixelsPerUnit](float x) {
        *offset = x;
        // The window may have gone (or turned full screen) while shaking.
        if (SDL_Window* w = MovableWindow())
            SDL_SetWindowPosition(w, gWindowAtRest.x + static_cast<int>(std::lround(x * pixelsPerUnit)),
                                  gWindowAtRest.y);
    };
    gShake = Sequence::Create();
    for (const auto& step : kSteps)
        gShake.Append(Tweens::To([offset] { return *offset; }, apply, step[0], step[1]));
}

}  // namespace ts
