#pragma once
// Behaviour attached to a node. The lifecycle hooks run in the order the frame defines:
//   Awake     the first time the component is active in the hierarchy (also after a late activation)
//   OnEnable  on every activation, right after Awake the first time
//   Start     once, at the start of the next frame, before the first Update
//   Update    every frame while active
//   OnDisable on every deactivation and before destruction
//   OnDestroy at destruction (only for components that ever woke)
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"
#include "platform/scene/RunState.h"
#include "platform/time/Routine.h"

namespace ts {

class Node;

class Component : public Object {
public:
    Component() = default;
    // A clone starts detached and unborn: no node, no lifecycle run yet.
    Component(const Component& other) : Object(other) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Node* node() const { return node_; }
    // True between OnEnable and OnDisable.
    bool isActiveAndEnabled() const { return enabled_; }

    virtual std::unique_ptr<Component> Clone() const = 0;
    // Declares the fields that layouts set and Instantiate remaps.
    virtual void Reflect(Fields&) {}
    // A named method for handlers wired in a layout; returns false when the name is unknown.
    virtual bool Invoke(std::string_view /*method*/, const Scalar& /*arg*/) { return false; }

    // --- repeating timers: keep running while the node is inactive, die with the component ---
    void InvokeRepeating(std::string key, std::function<void()> fn, float firstDelay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view key);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view key) const;

    // --- routines: run to their first wait now; end when the node is deactivated or destroyed ---
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    // Changes on every deactivation, so a routine can tell that its owner went away and came back.
    uint32_t activationEpoch() const { return epoch_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class World;
    void Activate();
    void Deactivate();

    Node* node_ = nullptr;
    bool awoken_ = false;
    bool enabled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    uint32_t epoch_ = 0;
};

// Gives a component type its Clone(): class Image : public Cloneable<Image, Graphic> { ... };
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace ts

#include "platform/scene/Node.h"
