#pragma once
// The tweens the game makes: transform moves, jumps, rotations, look-ats, scales and shakes,
// and generic float, 2D, colour and fade tweens over a getter and setter pair (materials,
// images, sprites, UI rectangles). Each returns a handle for setting options.
#include <functional>

#include "platform/core/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace tl::tween {

enum class Axis { X, Y, Z };

TweenManager& manager(Engine& engine);
// Kills the tweens of `target` in the current engine; returns how many there were.
int kill(const Object& target, bool complete = false);

// World position to `to`.
Tween move(GameObject& target, const Vec3& to, float duration);
Tween localMove(GameObject& target, const Vec3& to, float duration);
// One world axis to `to`; the other axes stay free for other writers.
Tween moveAxis(GameObject& target, Axis axis, float to, float duration);
Tween localMoveAxis(GameObject& target, Axis axis, float to, float duration);
// Moves to `to` along the ease while hopping `jumps` arcs whose peak is `power` above the line.
Tween jump(GameObject& target, const Vec3& to, float power, int jumps, float duration);
// World rotation to Euler angles the shortest way; relative turns by the angles themselves,
// so (0, 360, 0) relative makes one full turn.
Tween rotate(GameObject& target, const Vec3& eulerDegrees, float duration);
Tween rotate(GameObject& target, const Quat& to, float duration);
// Turns the forward toward `point` (fixed when the tween is made) with the given up.
Tween lookAt(GameObject& target, const Vec3& point, float duration, const Vec3& up = math::kUp);
Tween scale(GameObject& target, const Vec3& to, float duration);
Tween scale(GameObject& target, float uniform, float duration);

struct ShakeOptions {
  float duration = 1;
  Vec3 strength{1.0f};
  // Shakes per second.
  float vibrato = 10;
  // How far, in degrees, each shake may turn from the opposite of the previous one.
  float randomness = 90;
  bool fadeOut = true;
};
// Shakes around the value at start and ends exactly on it.
Tween shakePosition(GameObject& target, const ShakeOptions& options);
Tween shakeScale(GameObject& target, const ShakeOptions& options);

// Generic tweens; `target` is whose lifetime bounds the tween (the image, the renderer, ...).
Tween tweenFloat(const Object& target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration);
Tween tweenVec2(const Object& target, std::function<Vec2()> get, std::function<void(Vec2)> set, const Vec2& to,
                float duration);
Tween tweenColor(const Object& target, std::function<Color()> get, std::function<void(Color)> set, const Color& to,
                 float duration);
// Alpha only; the colour channels stay whatever they are when written.
Tween tweenFade(const Object& target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                float duration);

// The same through a handle: a dead or empty handle makes no tween (an inactive handle).
Tween tweenFloat(const Ref<Object>& target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration);
Tween tweenVec2(const Ref<Object>& target, std::function<Vec2()> get, std::function<void(Vec2)> set, const Vec2& to,
                float duration);
Tween tweenColor(const Ref<Object>& target, std::function<Color()> get, std::function<void(Color)> set,
                 const Color& to, float duration);
Tween tweenFade(const Ref<Object>& target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                float duration);

}  // namespace tl::tween
