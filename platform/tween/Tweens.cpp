/*
 * Turns each tween request into one call to the current TweenManager's Add. The property factories
 * unwrap their Ref to a raw pointer and pass the end values through Make; the To overloads pack a
 * getter and setter into a TweenAccessor and go through MakeCustom. Both paths return an empty
 * Tween after logging when something needed is absent. Nothing is stored here, so a manager must
 * be current before a factory is called.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "platform/log/Log.h"
#include "platform/tween/TweenManager.h"

namespace ts::Tweens {
namespace {

// Logs an error naming the calling factory when no manager is current, then returns null, so
// callers must test the result before using it.
TweenManager* Manager(const char* what) {
    TweenManager* m = TweenManager::Current();
    if (!m) LogError(std::string("Tweens::") + what + ": no tween manager");
    return m;
}

// A missing manager is reported before an empty target, so a call lacking both logs just the
// error.
Tween Make(const char* what, TweenProperty property, const Object* target, std::initializer_list<float> to,
           float duration) {
    TweenManager* m = Manager(what);
    if (!m) return {};
    if (!target) {
        LogWarning(std::string("Tweens::") + what + ": the target is empty; no tween made");
        return {};
    }
    // Unused components stay 0: {5} becomes 5, 0, 0, 0. The copy has no bounds check, so `to` may
    // hold at most four floats. The array ends with this call.
    float v[4] = {};
    std::copy(to.begin(), to.end(), v);
    return m->Add(property, target, v, duration);
}

// Unlike in Make, a null `owner` is accepted without a warning, because the values travel through
// the accessor and not through a target object. `complete` comes from the caller, which knows
// which accessor pair its property needs.
Tween MakeCustom(const char* what, TweenProperty property, TweenAccessor accessor, bool complete,
                 std::initializer_list<float> to, float duration, const Object* owner) {
    TweenManager* m = Manager(what);
    if (!m) return {};
    if (!complete) {
        LogWarning(std::string("Tweens::") + what + ": a getter or setter is missing; no tween made");
        return {};
    }
    float v[4] = {};
    std::copy(to.begin(), to.end(), v);
    return m->Add(property, owner, v, duration, std::move(accessor));
}

}  // namespace

Tween LocalScale(Ref<Node> node, Vec3 to, float duration) {
    return Make("LocalScale", TweenProperty::LocalScale, node.get(), {to.x, to.y, to.z}, duration);
}

// One factor serves all three axes: 2 becomes {2, 2, 2}.
Tween LocalScale(Ref<Node> node, float to, float duration) {
    return Make("LocalScale", TweenProperty::LocalScale, node.get(), {to, to, to}, duration);
}

Tween LocalScaleX(Ref<Node> node, float to, float duration) {
    return Make("LocalScaleX", TweenProperty::LocalScaleX, node.get(), {to}, duration);
}

Tween LocalScaleY(Ref<Node> node, float to, float duration) {
    return Make("LocalScaleY", TweenProperty::LocalScaleY, node.get(), {to}, duration);
}

Tween Move(Ref<Node> node, Vec3 to, float duration) {
    return Make("Move", TweenProperty::Position, node.get(), {to.x, to.y, to.z}, duration);
}

Tween MoveX(Ref<Node> node, float to, float duration) {
    return Make("MoveX", TweenProperty::PositionX, node.get(), {to}, duration);
}

Tween MoveY(Ref<Node> node, float to, float duration) {
    return Make("MoveY", TweenProperty::PositionY, node.get(), {to}, duration);
}

Tween LocalMove(Ref<Node> node, Vec3 to, float duration) {
    return Make("LocalMove", TweenProperty::LocalPosition, node.get(), {to.x, to.y, to.z}, duration);
}

Tween LocalMoveX(Ref<Node> node, float to, float duration) {
    return Make("LocalMoveX", TweenProperty::LocalPositionX, node.get(), {to}, duration);
}

Tween LocalMoveY(Ref<Node> node, float to, float duration) {
    return Make("LocalMoveY", TweenProperty::LocalPositionY, node.get(), {to}, duration);
}

// Passes the angles to turn by, where the other node factories pass the value to end at.
Tween Rotate(Ref<Node> node, Vec3 byDegrees, float duration) {
    return Make("Rotate", TweenProperty::RotateBy, node.get(), {byDegrees.x, byDegrees.y, byDegrees.z},
                duration);
}

// The type is written ts::Color because this function's own name hides it inside the namespace.
Tween Color(Ref<Graphic> graphic, ts::Color to, float duration) {
    return Make("Color", TweenProperty::Color, graphic.get(), {to.r, to.g, to.b, to.a}, duration);
}

Tween Fade(Ref<Graphic> graphic, float alpha, float duration) {
    return Make("Fade", TweenProperty::Alpha, graphic.get(), {alpha}, duration);
}

Tween Fill(Ref<Image> image, float amount, float duration) {
    return Make("Fill", TweenProperty::Fill, image.get(), {amount}, duration);
}

Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
         const Object* owner) {
    // Tested before the moves below, since a moved-from std::function has an unspecified state.
    const bool complete = get && set;
    TweenAccessor a;
    a.getFloat = std::move(get);
    a.setFloat = std::move(set);
    return MakeCustom("To", TweenProperty::CustomFloat, std::move(a), complete, {to}, duration, owner);
}

Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration,
         const Object* owner) {
    const bool complete = get && set;
    TweenAccessor a;
    a.getVec3 = std::move(get);
    a.setVec3 = std::move(set);
    return MakeCustom("To", TweenProperty::CustomVec3, std::move(a), complete, {to.x, to.y, to.z}, duration,
                      owner);
}

Tween To(std::function<ts::Color()> get, std::function<void(ts::Color)> set, ts::Color to, float duration,
         const Object* owner) {
    const bool complete = get && set;
    TweenAccessor a;
    a.getColor = std::move(get);
    a.setColor = std::move(set);
    return MakeCustom("To", TweenProperty::CustomColor, std::move(a), complete, {to.r, to.g, to.b, to.a},
                      duration, owner);
}

// Having no manager is not logged here, unlike in the factories; it simply counts as 0 killed.
// Fade and Color register the graphic as target, so pass that graphic, not its node, to stop them.
int Kill(const Object* target, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->Kill(target, complete) : 0;
}

int KillById(std::string_view id, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillById(id, complete) : 0;
}

}  // namespace ts::Tweens
