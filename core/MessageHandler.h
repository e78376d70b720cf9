#pragma once
// The toast host: each message is a copy of the bar template `messageBar` that slides down from the
// template's place, settles, waits 2 s and slides back up (2.7 s in all), then is destroyed. Several
// toasts may be on screen at once.
#include <string>

#include "platform/scene/Component.h"

namespace ts {

class MessageHandler : public Cloneable<MessageHandler> {
public:
    ~MessageHandler() override;

    static inline MessageHandler* instance = nullptr;

    // Shows a toast reading `msg`; returns the toast's node.
    Node* Show(const std::string& msg);
    // The same with the sound "Ding" and the text in `color`.
    Node* Show(const std::string& msg, Color color);

    void Reflect(Fields& f) override { f("messageBar", messageBar); }

    Ref<Node> messageBar;  // a bar with one text inside; stays inactive and is only copied

protected:
    void Awake() override { instance = this; }
    void Update() override;
    void OnDestroy() override;
};

}  // namespace ts
