/*
 * Drops copies of ribbon templates one after another until told to stop. Show starts the Rain
 * routine, which picks a template each turn and hands it to Spawn; Spawn gives the copy to three
 * tweens, and the last one destroys it. A Show on a hidden node is only remembered, and OnEnable
 * starts the rain. Stop and Rain share the run number, so a routine waiting between two ribbons
 * can tell that its rain is over.
 */
#include "services/Ribbon.h"

#include "platform/log/Log.h"
#include "platform/render/CanvasFit.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/tween/Tweens.h"

namespace ts {

void Ribbon::Show() {
    _isShow = true;
    if (isActiveAndEnabled()) {
        StartRoutine(Rain(_run));
    } else {
        // The celebration shows its own node first and this one right after: rain from the activation.
        _startOnEnable = true;
    }
}

void Ribbon::OnEnable() {
    if (_startOnEnable && _isShow) StartRoutine(Rain(_run));
    _startOnEnable = false;
}

void Ribbon::OnDisable() {
    Stop();
}

void Ribbon::Stop() {
    _isShow = false;
    _startOnEnable = false;
    // A Show soon after this sets _isShow again, so that flag alone would let a rain still in its
    // wait carry on beside the new one. With the number raised from 3 to 4, the rain that holds 3
    // ends at its next check.
    ++_run;
    if (node()->isDying()) return;  // the ribbons go with it
    for (Node* ribbon : Ribbons()) Destroy(ribbon);
}

bool Ribbon::IsTemplate(const Node* n) const {
    for (const Ref<Node>& t : _ribbonChilds)
        if (t.get() == n) return true;
    return false;
}

std::vector<Node*> Ribbon::Ribbons() const {
    std::vector<Node*> out;
    for (const auto& child : node()->children())
        if (!child->isDying() && !IsTemplate(child.get())) out.push_back(child.get());
    return out;
}

Routine Ribbon::Rain(uint32_t run) {
    size_t index = 0;
    bool warned = false;
    while (_isShow && run == _run) {
        if (_ribbonChilds.empty()) {
            LogWarning("Ribbon: " + node()->Path() + " has no ribbon templates; nothing falls");
            co_return;
        }
        // The list may have become shorter during the wait, which would leave the index past its
        // end.
        if (index >= _ribbonChilds.size()) index = 0;
        const Node* next = _ribbonChilds[index].get();
        // The index moves on even when the template is gone, so its turn passes as one empty
        // interval and the next template follows. Three templates run 0, 1, 2, 0.
        index = (index + 1) % _ribbonChilds.size();
        if (next) {
            Spawn(*next);
        } else if (!warned) {
            LogWarning("Ribbon: a ribbon template of " + node()->Path() + " is gone; it is skipped");
            warned = true;
        }
        co_await Wait(kSpawnSeconds);
    }
}

void Ribbon::Spawn(const Node& ribbonTemplate) {
    Node* copy = Instantiate(ribbonTemplate, node());
    copy->SetActive(true);
    Random& random = Random::Current();
    // Spin about depth (in the plane), the horizontal or the vertical axis.
    Vec3 axis;
    switch (random.Range(0, 3)) {
        case 0:
            axis = {0, 0, 1};
            break;
        case 1:
            axis = {1, 0, 0};
            break;
        default:
            axis = {0, 1, 0};
            break;
    }
    const float x = random.Range(-kCanvasWidth / 2, kCanvasWidth / 2);
    copy->SetLocalPosition({x, 0, 0});
    Ref<Node> ribbon = copy;
    // The unit axis picks the one angle that turns: {0, 1, 0} becomes {0, 360, 0}, a full turn.
    Tweens::Rotate(ribbon, {axis.x * 360, axis.y * 360, axis.z * 360}, kLifeSeconds);
    // World y runs from -960 at the bottom edge of the canvas to +960 at the top.
    Tweens::MoveY(ribbon, -kCanvasHeight / 2, kLifeSeconds).SetEase(Ease::Linear);
    // Stop may destroy the ribbon before the tween ends, so the callback holds a Ref and checks it
    // instead of keeping a bare pointer.
    Tweens::LocalScale(ribbon, 0.f, kLifeSeconds).OnComplete([ribbon] {
        if (Node* n = ribbon.get()) Destroy(n);
    });
}

bool Ribbon::Invoke(std::string_view method, const Scalar&) {
    if (method == "Show") {
        Show();
        return true;
    }
    if (method == "Stop") {
        Stop();
        return true;
    }
    return false;
}

}  // namespace ts
