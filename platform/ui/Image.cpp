#include "platform/ui/Image.h"

namespace ts {

void Image::SetNativeSize() {
    if (sprite_ && node())
        node()->SetSize({static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)});
}

}  // namespace ts
