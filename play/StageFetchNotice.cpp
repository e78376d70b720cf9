#include "play/StageFetchNotice.h"

#include <string>
#include <utility>

#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/SafeArea.h"
#include "services/Language.h"
#include "services/LanguageKey.h"

namespace ts {
namespace {

Node* Child(Node* parent, const char* name, Vec2 pos, Vec2 size) {
    Node* n = parent->CreateChild(name);
    n->SetLocalPosition(pos);
    n->SetSize(size);
    return n;
}

Text* Label(Node* node, std::string text, int size, Color color) {
    auto* label = node->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetWrap(true);
    label->SetRaycastTarget(false);
    return label;
}

// A rounded-off plate with its word, the whole plate taking the tap.
Node* PlateButton(Node* parent, const char* name, float y, Color plate, std::string_view key,
                  std::function<void()> action) {
    Node* button = Child(parent, name, {0, y}, {520, 140});
    button->AddComponent<Image>()->SetColor(plate);
    Label(Child(button, "Text", {0, 0}, {500, 140}), Language::GetNativeLanguage(key), 54, Color::White());
    button->AddComponent<Button>()->onClick().AddListener(std::move(action));
    return button;
}

}  // namespace

StageFetchNotice* StageFetchNotice::Build(Node* screen, std::function<void()> retry,
                                          std::function<void()> leave) {
    Node* node = Child(screen, "StageFetch", {0, 0}, {1080, 1920});
    node->AddComponent<SafeArea>()->SetAnchor(Anchor::Fill);
    node->AddComponent<Image>()->SetColor(palette::kCream);  // takes the taps meant for the stage below
    auto* notice = node->AddComponent<StageFetchNotice>();
    notice->message_ = Label(Child(node, "Message", {0, 160}, {900, 360}),
                             Language::GetNativeLanguage(LanguageKey::Stage_Fetching), 56, palette::kInk);
    notice->retry_ =
        PlateButton(node, "Retry", -120, palette::kCoral, LanguageKey::Stage_Retry, std::move(retry));
    notice->retry_->SetActive(false);
    PlateButton(node, "Menu", -320, palette::kTeal, LanguageKey::Game_Menu, std::move(leave));
    return notice;
}

void StageFetchNotice::SetFailed(bool failed) {
    failed_ = failed;
    if (Text* message = message_.get())
        message->SetText(Language::GetNativeLanguage(failed ? LanguageKey::Stage_FetchFailed
                                                            : LanguageKey::Stage_Fetching));
    if (Node* retry = retry_.get()) retry->SetActive(failed);
}

}  // namespace ts
