#pragma once
// The trophy list (the panel "TrophyPanel", opened from the calendar): one entry per month the player
// completed, oldest first, each labelled with its month ("3-2024"), and a hint while there is none.
// It builds itself once when created and closes itself under the screen fade.
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Text.h"

namespace ts {

class TrophyPanel : public Cloneable<TrophyPanel> {
public:
    void Reflect(Fields& f) override {
        f("_tipText", _tipText);
        f("_item", _item);
        f("_parent", _parent);
        f("_titleText", _titleText);
        f("_quitText", _quitText);
        f("_quitButton", _quitButton);
    }

    Ref<Text> _tipText;
    Ref<Node> _item;  // entry template: a trophy picture with a child "Text"; stays inactive
    Ref<Node> _parent;
    Ref<Text> _titleText;
    Ref<Text> _quitText;
    Ref<Button> _quitButton;

protected:
    void Awake() override;

private:
    void QuitEvent();
};

// Lets a list taller than its window be dragged up and down. It sits on the list's viewport (a node
// with a RectMask) and moves `_content`, whose top starts at the viewport's top, within the height
// of its active children's rows.
class TrophyListScroll : public Cloneable<TrophyListScroll>,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;

    void Reflect(Fields& f) override { f("_content", _content); }

    Ref<Node> _content;

protected:
    void Start() override;
    void Update() override;

private:
    // How far the content may move up: its rows' height beyond the viewport's.
    float Overflow() const;
    // The content's resting position: where the layout put it, moved with the viewport's top edge
    // when a safe area stretches the viewport.
    float Top() const;
    RunState<float> _top;       // the content's resting position in the layout
    RunState<float> _scrolled;  // how far it is scrolled up from there
};

}  // namespace ts
