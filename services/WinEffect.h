#pragma once
// The win celebration: each time its node becomes visible it plays the cheer (an effect, so it obeys
// the sound switch) and starts the ribbon rain. Hiding the node hides the ribbon node below it, which
// ends the rain and clears the ribbons.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "services/Ribbon.h"

namespace ts {

class WinEffect : public Cloneable<WinEffect> {
public:
    static constexpr std::string_view kCheers = "Cheers";

    void Show();

    void Reflect(Fields& f) override { f("_ribbon", _ribbon); }

    Ref<Ribbon> _ribbon;

protected:
    void OnEnable() override { Show(); }
};

}  // namespace ts
