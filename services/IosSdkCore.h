#pragma once
// Where an iOS build's host core would sit; this build has no iOS host, so it does nothing.
#include "platform/scene/Component.h"

namespace ts {

class IosSdkCore : public Cloneable<IosSdkCore> {};

}  // namespace ts
