#include "services/DesktopHostCore.h"

#include "core/CommonConfigs.h"
#include "platform/host/Clipboard.h"
#include "platform/host/UrlEncode.h"
#include "platform/host/UrlOpener.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AndroidSdkCore.h"
#include "services/DeviceMessages.h"

namespace ts {
namespace {

Node* DrawingRoot() {
    World* world = World::Current();
    if (!world) return nullptr;
    Node* canvas = world->root()->Find("Canvas");
    return canvas ? canvas : world->root();
}

Ref<Node> gToast;
Sequence gShake;
Vec3 gShakeRest;

}  // namespace

void DesktopHostCore::ShareGame() {
    const std::string_view url = AndroidSdkCore::AppUrl;
    if (Clipboard::Current().SetText(url)) {
        outputs_.toast(kSharedMessage);
    } else {
        LogWarning("share: the clipboard refused the store link");
        outputs_.toast(kShareFailedMessage);
    }
}

void DesktopHostCore::Vibrator() {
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
    Node* parent = DrawingRoot();
    if (!parent) {
        LogInfo("toast: " + std::string(message));
        return;
    }
    if (Node* old = gToast.get()) Destroy(old);

    Node* bar = parent->CreateChild(kToastNodeName);
    bar->SetLocalPosition({0, -700});
    bar->SetSize({900, 120});
    auto* back = bar->AddComponent<Image>();
    back->SetColor(Color::FromBytes(0x2E, 0x2A, 0x3B, 235));
    back->SetRaycastTarget(false);  // a toast never takes a touch
    Node* textNode = bar->CreateChild("Text");
    textNode->SetSize({840, 110});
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
    Node* canvas = DrawingRoot();
    if (!canvas || canvas == World::Current()->root()) return;
    if (gShake.IsActive()) {
        gShake.Kill();
        canvas->SetLocalPosition(gShakeRest);
    } else {
        gShakeRest = canvas->localPosition();
    }
    const float x = gShakeRest.x;
    gShake = Sequence::Create()
                 .Append(Tweens::LocalMoveX(canvas, x + 18, 0.04f))
                 .Append(Tweens::LocalMoveX(canvas, x - 18, 0.07f))
                 .Append(Tweens::LocalMoveX(canvas, x + 10, 0.06f))
                 .Append(Tweens::LocalMoveX(canvas, x - 6, 0.05f))
                 .Append(Tweens::LocalMoveX(canvas, x, 0.04f));
}

}  // namespace ts
