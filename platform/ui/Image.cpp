/*
 * Works out which end a fill is drawn from, mirrored for right-to-left, and sizes nodes to their
 * sprites.
 */
#include "platform/ui/Image.h"

namespace ts {

int Image::drawFillOrigin() const {
    if (fillMethod_ != FillMethod::Horizontal || !node() || !node()->IsRightToLeft()) return fillOrigin_;
    return fillOrigin_ == 1 ? 0 : 1;
}

void Image::SetNativeSize() {
    if (sprite_ && node())
        node()->SetSize({static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)});
}

}  // namespace ts
