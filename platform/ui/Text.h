#pragma once
// A label: a string drawn in its node's rectangle with a size, colour, alignment and wrapping.
// The renderer picks the font by script and keeps the rendered texture until the string changes.
#include <string>

#include "platform/ui/Graphic.h"

namespace ts {

enum class TextAlign { Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

class Text : public Cloneable<Text, Graphic> {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) {
        if (t != text_) {
            text_ = std::move(t);
            ++revision_;
        }
    }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) {
        if (s != fontSize_) {
            fontSize_ = s;
            ++revision_;
        }
    }
    TextAlign alignment() const { return alignment_; }
    // The alignment as drawn: left and right swap in a right-to-left layout.
    TextAlign drawAlignment() const;
    void SetAlignment(TextAlign a) { alignment_ = a; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool w) {
        if (w != wrap_) {
            wrap_ = w;
            ++revision_;
        }
    }
    // Bumped whenever what must be rendered changes; the renderer's cache compares it.
    uint32_t revision() const { return revision_; }

    void Reflect(Fields& f) override {
        Graphic::Reflect(f);
        f("text", text_);
        f("fontSize", fontSize_);
        f.Enum("alignment", alignment_,
               {"center", "left", "right", "top", "bottom", "top-left", "top-right", "bottom-left",
                "bottom-right"});
        f("wrap", wrap_);
        ++revision_;
    }

private:
    std::string text_;
    int fontSize_ = 40;
    TextAlign alignment_ = TextAlign::Center;
    bool wrap_ = true;
    uint32_t revision_ = 0;
};

inline TextAlign Text::drawAlignment() const {
    if (!node() || !node()->IsRightToLeft()) return alignment_;
    switch (alignment_) {
        case TextAlign::Left:
            return TextAlign::Right;
        case TextAlign::Right:
            return TextAlign::Left;
        case TextAlign::TopLeft:
            return TextAlign::TopRight;
        case TextAlign::TopRight:
            return TextAlign::TopLeft;
        case TextAlign::BottomLeft:
            return TextAlign::BottomRight;
        case TextAlign::BottomRight:
            return TextAlign::BottomLeft;
        default:
            return alignment_;
    }
}

}  // namespace ts
