#pragma once
// The ribbon rain of the win celebration: while on, a copy of the next ribbon template (used in turn)
// starts at the ribbon node every 0.05 s at a random x across the screen, then spins once about a random
// axis, falls to the bottom edge and shrinks to nothing over 4 s, and is destroyed. About 20 start per
// second and up to about 80 are on screen at once.
//
// Stop ends the rain and removes the ribbons still falling (the templates stay). Hiding or destroying
// the ribbon node does the same, so a celebration shown again starts clean. Show while raining starts a
// second rain alongside the first, doubling the rate.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ts {

class Ribbon : public Cloneable<Ribbon> {
public:
    static constexpr float kSpawnSeconds = 0.05f;
    static constexpr float kLifeSeconds = 4.f;

    void Show();
    void Stop();

    // The ribbons falling now (not the templates).
    std::vector<Node*> Ribbons() const;

    void Reflect(Fields& f) override { f("_ribbonChilds", _ribbonChilds); }
    // Layout methods: "Show", "Stop".
    bool Invoke(std::string_view method, const Scalar& arg) override;

    std::vector<Ref<Node>> _ribbonChilds;  // the templates, used in turn
    RunState<bool> _isShow;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Rain(uint32_t run);
    void Spawn(const Node& ribbonTemplate);
    bool IsTemplate(const Node* n) const;

    RunState<uint32_t> _run;        // changes on every Stop, so rains started before it end
    RunState<bool> _startOnEnable;  // Show came while the node was hidden
};

}  // namespace ts
