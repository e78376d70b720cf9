#include "services/DesktopHostCore.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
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

// The toast's text and pill, in canvas units. The pill pictures are 140 high with the face in rows
// 10 to 116; an end is 80 wide.
constexpr int kToastFontSize = 38;
constexpr float kToastMaxTextWidth = 1000 - 2 * 48;
constexpr float kToastPadX = 48, kToastPadY = 20;
constexpr float kToastMinHeight = 140, kToastFaceHeight = 106, kToastEndWidth = 80;
constexpr float kToastFaceLift = 70 - 63;  // the face's middle (row 63) above the picture's
constexpr float kToastBottom = -645;
Sequence gShake;
SDL_Point gWindowAtRest{};

// The game's own window, when it has one that can be moved (not headless, not full screen).
SDL_Window* MovableWindow() {
    auto* renderer = dynamic_cast<SdlRenderer*>(Renderer::Current());
    SDL_Window* window = renderer ? renderer->window() : nullptr;
    if (!window) return nullptr;
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED))
        return nullptr;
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

    // The pill is as wide as its text plus padding: one line where it fits within the screen's
    // margins, wrapped beyond that, the pill then taller. Its bottom edge sits just above the stage's
    // hint and zoom buttons (tops at -645), so a toast never hides them.
    TextExtent extent;
    Renderer* renderer = Renderer::Current();
    if (!renderer ||
        !renderer->MeasureText(message, kToastFontSize, static_cast<int>(kToastMaxTextWidth), extent)) {
        extent.width = static_cast<int>(kToastMaxTextWidth);
        extent.height = kToastFontSize * 3 / 2;
    }
    // Whole units, the middle as wide as an even number of units: the pieces meet on pixel edges, so
    // no seam shows between them.
    const float height =
        std::round(std::max(kToastMinHeight, (static_cast<float>(extent.height) + 2 * kToastPadY) *
                                                 kToastMinHeight / kToastFaceHeight));
    const float endScale = height / kToastMinHeight;  // the ends keep their shape at any height
    const float endWidth = std::round(kToastEndWidth * endScale);
    const float middleWidth =
        2 * std::ceil(std::max(static_cast<float>(extent.width) + 2 * kToastPadX - 2 * endWidth, 2.f) / 2);
    const float width = middleWidth + 2 * endWidth;
    const float y = kToastBottom + height / 2;

    // A top node of its own, in front of every canvas; its rectangle is the pill's middle.
    Node* bar = world->root()->CreateChild(kToastNodeName);
    bar->SetLocalPosition({0, y});
    bar->SetSize({width - 2 * endWidth, height});
    // Held as far above a home bar as above the canvas edge, so it stays clear of the tab bar.
    bar->AddComponent<SafeArea>()->SetExtent(-960 - y, height / 2);
    auto* back = bar->AddComponent<Image>();
    back->SetRaycastTarget(false);  // a toast never takes a touch
    // The toast pill of the UI art when the data folder has it, else a plain ink bar.
    AssetBundles* assets = AssetBundles::Current();
    auto piece = [assets](const char* name) {
        SpritePtr p = assets ? assets->LoadPictureResource(std::string("UI/") + name) : nullptr;
        return p && !p->placeholder ? p : nullptr;
    };
    SpritePtr left = piece("toast_left"), middle = piece("toast_middle"), right = piece("toast_right");
    std::vector<Image*> ends;
    if (left && middle && right) {
        back->SetSprite(std::move(middle));
        const float side = (width - endWidth) / 2;
        for (auto& [name, sprite, x] : {std::tuple{"Left", left, -side}, std::tuple{"Right", right, side}}) {
            Node* end = bar->CreateChild(name);
            end->SetLocalPosition({x, 0});
            end->SetSize({endWidth, height});
            auto* image = end->AddComponent<Image>();
            image->SetSprite(sprite);
            image->SetRaycastTarget(false);
            ends.push_back(image);
        }
    } else {
        bar->SetSize({width, height});
        back->SetColor(Color::FromBytes(0x2E, 0x2A, 0x3B, 235));
    }
    Node* textNode = bar->CreateChild("Text");
    // The pill's face is drawn above its shadow: the text sits on the face's middle.
    textNode->SetLocalPosition({0, kToastFaceLift * endScale});
    textNode->SetSize({static_cast<float>(extent.width) + 4, static_cast<float>(extent.height) + 4});
    auto* text = textNode->AddComponent<Text>();
    text->SetText(std::string(message));
    text->SetFontSize(kToastFontSize);
    text->SetWrap(true);
    text->SetColor(Color::FromBytes(0xFF, 0xF6, 0xE5));
    text->SetRaycastTarget(false);
    gToast = bar;

    // Fade in, stay, fade out, go.
    std::vector<Graphic*> graphics{back, text};
    graphics.insert(graphics.end(), ends.begin(), ends.end());
    std::vector<float> shown;
    for (Graphic* g : graphics) {
        shown.push_back(g->color().a);
        g->SetAlpha(0);
    }
    Sequence fade = Sequence::Create();
    for (size_t i = 0; i < graphics.size(); ++i) {
        Tween in = Tweens::Fade(Ref<Graphic>(graphics[i]), shown[i], 0.15f);
        i == 0 ? fade.Append(std::move(in)) : fade.Join(std::move(in));
    }
    fade.AppendInterval(kToastSeconds);
    for (size_t i = 0; i < graphics.size(); ++i) {
        Tween out = Tweens::Fade(Ref<Graphic>(graphics[i]), 0, 0.3f);
        i == 0 ? fade.Append(std::move(out)) : fade.Join(std::move(out));
    }
    fade.SetLink(bar).OnComplete([ref = Ref<Node>(bar)] {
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
