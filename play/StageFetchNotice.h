#pragma once
// What a stage screen shows while its stage's pictures are still on their way (the browser build
// fetches each stage bundle when its stage is about to be drawn): a window saying they are coming,
// or, when the fetch failed, that they could not be downloaded, with Retry. A Menu button (and the
// back key, which the stage screen routes here) leaves the screen. It is the stage layout's
// "StageFetch", over the whole screen, so it covers the empty stage and takes every tap.
#include <functional>

#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ts {

class StageFetchNotice : public Cloneable<StageFetchNotice> {
public:
    // The notice of the stage screen `screen`, its buttons doing `retry` and `leave`; null (logged)
    // when the screen's layout has none.
    static StageFetchNotice* On(Node* screen, std::function<void()> retry, std::function<void()> leave);

    // The coming line, or the failure with Retry.
    void SetFailed(bool failed);
    bool failed() const { return failed_; }

    void Reflect(Fields& f) override {
        f("_message", _message);
        f("_retry", _retry);
        f("_menu", _menu);
    }

    Ref<Text> _message;
    Ref<Button> _retry;
    Ref<Button> _menu;

private:
    float menuX_ = 0;      // the Menu button's place beside Retry; alone it stands in the middle
    int messageSize_ = 0;  // the layout's size of the message, which each line is fitted from
    bool failed_ = false;
};

}  // namespace ts
