#pragma once
// Making tweens. Each function adds a tween to the current manager and returns its handle; the
// tween starts playing at the next tween phase (after its delay), reading its start value then.
// An empty target gives an empty handle and a warning. The default ease is OutQuad.
//
//   Sequence::Create()
//       .Append(Tweens::LocalScale(window, 1.1f, 0.2f))
//       .Append(Tweens::LocalScale(window, 1.f, 0.2f))
//       .OnComplete([this] { animating_ = false; });
#include <functional>
#include <string_view>

#include "platform/scene/Math.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace ts::Tweens {

// Local scale, as a vector or the same on every axis, or one axis.
Tween LocalScale(Ref<Node> node, Vec3 to, float duration);
Tween LocalScale(Ref<Node> node, float to, float duration);
Tween LocalScaleX(Ref<Node> node, float to, float duration);
Tween LocalScaleY(Ref<Node> node, float to, float duration);
// World position (canvas units), or one axis of it.
Tween Move(Ref<Node> node, Vec3 to, float duration);
Tween MoveX(Ref<Node> node, float to, float duration);
Tween MoveY(Ref<Node> node, float to, float duration);
// Local position, or one axis of it.
Tween LocalMove(Ref<Node> node, Vec3 to, float duration);
Tween LocalMoveX(Ref<Node> node, float to, float duration);
Tween LocalMoveY(Ref<Node> node, float to, float duration);
// Adds `byDegrees` to the local Euler angles over the duration (z turns in the plane).
Tween Rotate(Ref<Node> node, Vec3 byDegrees, float duration);
// A graphic's colour with its alpha, or its alpha alone.
Tween Color(Ref<Graphic> graphic, ts::Color to, float duration);
Tween Fade(Ref<Graphic> graphic, float alpha, float duration);
// An image's fill amount (0..1).
Tween Fill(Ref<Image> image, float amount, float duration);

// Any value behind a getter and a setter. With an owner, the tween dies quietly when the owner is
// destroyed or dying; without one it runs until it ends or is killed. These call their accessors
// through std::function; the typed tweens above do not.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
         const Object* owner = nullptr);
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration,
         const Object* owner = nullptr);
Tween To(std::function<ts::Color()> get, std::function<void(ts::Color)> set, ts::Color to, float duration,
         const Object* owner = nullptr);

// The current manager's kills (0 when there is none).
int Kill(const Object* target, bool complete = false);
int KillById(std::string_view id, bool complete = false);

}  // namespace ts::Tweens
