/*
 * Shows each message on its own copy of the template bar, moved by one sequence that destroys the
 * copy at the end. The overload with a colour plays its sound, calls the plain Show and then tints
 * the text. The static instance is set in Awake and cleared only by the handler it still points
 * to, so an older one going away does not unset its successor.
 */
#include "core/MessageHandler.h"

#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"
#include "services/SoundType.h"

namespace ts {

MessageHandler::~MessageHandler() {
    if (instance == this) instance = nullptr;
}

void MessageHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Node* MessageHandler::Show(const std::string& msg) {
    Node* bar = messageBar.get();
    if (!bar) {
        LogWarning("MessageHandler: no message bar to copy; toast not shown: " + msg);
        return nullptr;
    }
    Node* toast = Instantiate(*bar, node());
    toast->SetPosition(bar->position());
    toast->SetActive(true);
    if (Text* text = toast->GetComponentInChildren<Text>(true)) {
        text->SetText(msg);
    } else {
        LogWarning("MessageHandler: the message bar has no text; toast shown empty: " + msg);
    }
    // The steps are offsets from this height: starting at 1000, the toast drops to 650, rises to
    // 748, waits, then returns to 1000.
    const float y = toast->position().y;
    Ref<Node> ref = toast;
    Sequence::Create()
        .Append(Tweens::MoveY(ref, y - 350, 0.3f))
        .Append(Tweens::MoveY(ref, y - 252, 0.2f))
        .AppendInterval(2.f)
        .Append(Tweens::MoveY(ref, y, 0.2f))
        .OnComplete([ref] {
            if (Node* n = ref.get()) Destroy(n);
        });
    return toast;
}

Node* MessageHandler::Show(const std::string& msg, Color color) {
    if (SoundManager::instance) SoundManager::instance->Play(SoundType::Ding, 1.f);
    Node* toast = Show(msg);
    if (!toast) return nullptr;
    if (Text* text = toast->GetComponentInChildren<Text>(true)) text->SetColor(color);
    return toast;
}

void MessageHandler::Update() {
    // Developer key: a test toast.
    if (Input* input = Input::Current(); input && input->GetKeyDown(Key::W))
        Show("测试", Color::FromBytes(255, 235, 4));
}

}  // namespace ts
