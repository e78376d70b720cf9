/*
 * Sets up and switches the window shown while a stage is fetched. On finds it below a screen,
 * connects the two actions and records the layout's menu position and message size; SetFailed then
 * changes between waiting and failed using those values, so On has to run first.
 */
#include "play/StageFetchNotice.h"

#include <string>
#include <utility>

#include "core/base/TextFit.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "play/WindowSupport.h"
#include "services/LanguageKey.h"

namespace ts {

using namespace play_detail;

StageFetchNotice* StageFetchNotice::On(Node* screen, std::function<void()> retry,
                                       std::function<void()> leave) {
    Node* node = screen ? screen->Find("StageFetch") : nullptr;
    auto* notice = node ? node->GetComponent<StageFetchNotice>() : nullptr;
    if (!notice) {
        // A missing window is logged and returned as null, so the caller must test the result;
        // retry and leave are then dropped.
        LogError("StageFetchNotice: no StageFetch window in " +
                 (screen ? screen->Path() : std::string("(none)")));
        return nullptr;
    }
    if (Button* button = notice->_retry.get()) button->onClick().AddListener(std::move(retry));
    if (Button* button = notice->_menu.get()) {
        button->onClick().AddListener(std::move(leave));
        notice->menuX_ = button->node()->localPosition().x;
    }
    for (auto [button, key] : {std::pair{notice->_retry.get(), LanguageKey::Stage_Retry},
                               std::pair{notice->_menu.get(), LanguageKey::Game_Menu}}) {
        SetChildLabel(button, key);
        if (Text* label = button ? button->node()->GetComponentInChildren<Text>(true) : nullptr)
            FitText(*label, label->fontSize());
    }
    // Recorded before any fitting, so each new message is fitted from the layout's size and not
    // from the result of the last fit.
    if (Text* message = notice->_message.get()) notice->messageSize_ = message->fontSize();
    return notice;
}

void StageFetchNotice::SetFailed(bool failed) {
    failed_ = failed;
    if (Text* message = _message.get()) {
        SetText(message, failed ? LanguageKey::Stage_FetchFailed : LanguageKey::Stage_Fetching);
        FitText(*message, messageSize_);
    }
    if (Button* retry = _retry.get()) retry->node()->SetActive(failed);
    if (Button* menu = _menu.get()) {
        Vec3 pos = menu->node()->localPosition();
        // While fetching, retry is hidden and menu stands alone at x 0. A menu laid out at x 180
        // goes back to 180 on failure, beside retry.
        pos.x = failed ? menuX_ : 0;
        menu->node()->SetLocalPosition(pos);
    }
}

}  // namespace ts
