#pragma once
// Marks the root of a drawn UI tree. It has no behaviour: the whole scene lives in one canvas
// space (1080 x 1920 units, origin at the centre, y up).
#include "platform/scene/Component.h"

namespace ts {

class Canvas : public Cloneable<Canvas> {};

}  // namespace ts
