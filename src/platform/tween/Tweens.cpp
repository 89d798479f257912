/*
 * Builds tweens by pairing a target with a driver and handing both to the engine's TweenManager,
 * which returns the handle. A driver works in two steps: begin reads the start state and fixes the
 * end, then apply turns a progress value into a written value, so begin has to come first. Plain
 * values share one template driver over a getter and setter, while jumps, rotations, look-ats and
 * shakes have drivers of their own. The getters, setters and drivers reach the target through
 * plain pointers or references, so they may run only while it is alive.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <numbers>

#include "platform/scene/Scene.h"

namespace tl::tween {

namespace {

template <class T>
T snap(const T& v) {
  // The scalar case is split off at compile time, so each instantiation holds just the rounding
  // call that fits its type.
  if constexpr (std::is_same_v<T, float>) return std::round(v);
  else return glm::round(v);
}

// Start + (end - start) * progress over any vector-like value.
template <class T>
class ValueDriver : public TweenDriver {
 public:
  // Only stores the parts; the value is not read until begin, so changes made between creation and
  // begin count towards the start.
  ValueDriver(std::function<T()> get, std::function<void(const T&)> set, T to)
      : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  void begin(bool relative) override {
    start_ = get_();
    // With a start of 3 and `to_` of 5, the end is 8 when relative and 5 otherwise.
    end_ = relative ? start_ + to_ : to_;
  }
  void apply(float p, bool snapping) override {
    // Progress is not clamped, so a curve that overshoots carries the value past its end: from 0
    // to 10, p = 1.1 writes 11. Each value is worked out from the stored start, not from the last
    // one written, so rounding by snap does not build up.
    T v = start_ + (end_ - start_) * p;
    set_(snapping ? snap(v) : v);
  }

 private:
  std::function<T()> get_;
  std::function<void(const T&)> set_;
  T to_, start_{}, end_{};
};

// Shared path for the getter and setter tweens. The target may be any Object, which need not have
// a scene to ask, so the engine is the current one; the functions that take a GameObject and build
// their own driver use its scene's engine instead.
template <class T>
Tween addValue(const Object& target, std::function<T()> get, std::function<void(const T&)> set, T to, float duration) {
  Engine& engine = Engine::current();
  return manager(engine).add(target, duration,
                             std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), to));
}

// Gives the component index for Vec3's operator[]: X is 0, Y is 1 and whatever remains is 2.
int axisIndex(Axis a) { return a == Axis::X ? 0 : a == Axis::Y ? 1 : 2; }

// Moves in a straight line in world space and adds a parabola to y for each hop.
class JumpDriver : public TweenDriver {
 public:
  // A count of zero or less becomes one; with zero the arc phase would stay at 0 and the move
  // would be flat.
  JumpDriver(GameObject& target, Vec3 to, float power, int jumps)
      : target_(target), to_(to), power_(power), jumps_(std::max(1, jumps)) {}
  void begin(bool relative) override {
    start_ = target_.position();
    end_ = relative ? start_ + to_ : to_;
  }
  void apply(float p, bool snapping) override {
    Vec3 v = start_ + (end_ - start_) * p;
    // Arcs follow the eased progress too, so a jump with a linear ease hops evenly.
    float s = std::fmod(std::clamp(p, 0.0f, 1.0f) * static_cast<float>(jumps_), 1.0f);
    if (p >= 1.0f) s = 0;
    // 4s(1 - s) is 0 at both ends of a hop and 1 in its middle, so `power_` is the peak height.
    // With two jumps, p = 0.25 gives s = 0.5 and the full height, and p = 0.5 gives s = 0, back on
    // the line. Only the phase is clamped; the line itself still follows an overshooting p.
    v.y += power_ * 4.0f * s * (1.0f - s);
    target_.setPosition(snapping ? glm::round(v) : v);
  }

 private:
  GameObject& target_;
  Vec3 to_, start_{0}, end_{0};
  float power_;
  int jumps_;
};

// Turns in one of two ways: a relative Euler turn adds angles, and the other cases slerp between
// two quaternions. Snapping is ignored in both.
class RotateDriver : public TweenDriver {
 public:
  RotateDriver(GameObject& target, Vec3 euler) : target_(target), euler_(euler), useEuler_(true) {}
  RotateDriver(GameObject& target, Quat q) : target_(target), quat_(q), useEuler_(false) {}
  void begin(bool relative) override {
    startQ_ = target_.rotation();
    // Only Euler angles can express more than the shortest turn, so a relative quaternion takes
    // the slerp path with its end worked out below.
    relative_ = relative && useEuler_;
    // `endQ_` is left alone here, because apply does not read it for a relative Euler turn. A
    // relative quaternion is multiplied on the right, which makes it a turn about the object's own
    // axes at the start.
    if (relative_) startEuler_ = math::toEuler(startQ_);
    else if (relative) endQ_ = glm::normalize(startQ_ * quat_);
    else endQ_ = useEuler_ ? math::fromEuler(euler_) : glm::normalize(quat_);
  }
  void apply(float p, bool) override {
    // A relative Euler turn goes the long way when asked to (a +360 turn is a full turn).
    if (relative_) target_.setRotation(math::fromEuler(startEuler_ + euler_ * p));
    else target_.setRotation(glm::normalize(glm::slerp(startQ_, shortest(endQ_), p)));
  }

 private:
  // q and -q are the same rotation; the one with a non-negative dot product lies on the shorter
  // arc from the start.
  Quat shortest(const Quat& q) const { return glm::dot(startQ_, q) < 0 ? -q : q; }
  GameObject& target_;
  Vec3 euler_{0}, startEuler_{0};
  Quat quat_{1, 0, 0, 0}, startQ_{1, 0, 0, 0}, endQ_{1, 0, 0, 0};
  bool useEuler_;
  bool relative_ = false;
};

// Slerps from the rotation at begin to the one that faces the point. The direction is taken once,
// from the target's position at begin, so moving the target during the tween does not change the
// end rotation.
class LookAtDriver : public TweenDriver {
 public:
  LookAtDriver(GameObject& target, Vec3 point, Vec3 up) : target_(target), point_(point), up_(up) {}
  void begin(bool) override {
    startQ_ = target_.rotation();
    Vec3 dir = point_ - target_.position();
    // A target standing on the point has no direction to face, so it keeps its start rotation.
    endQ_ = glm::length(dir) < 1e-6f ? startQ_ : math::lookRotation(dir, up_);
    if (glm::dot(startQ_, endQ_) < 0) endQ_ = -endQ_;
  }
  void apply(float p, bool) override { target_.setRotation(glm::normalize(glm::slerp(startQ_, endQ_, p))); }

 private:
  GameObject& target_;
  Vec3 point_, up_;
  Quat startQ_{1, 0, 0, 0}, endQ_{1, 0, 0, 0};
};

// Offsets through a chain of random shake points, each about opposite the last, shrinking to
// zero with fade-out; the last point is the origin itself.
class ShakeDriver : public TweenDriver {
 public:
  ShakeDriver(std::function<Vec3()> get, std::function<void(const Vec3&)> set, ShakeOptions o, Random& random)
      : get_(std::move(get)), set_(std::move(set)), options_(o), random_(random) {}
  void begin(bool) override {
    origin_ = get_();
    // The count of segments, at least two so that one displaced point fits between the two resting
    // ones. The default 10 per second over 1 second gives 10 segments from 11 points.
    int shakes = std::max(2, static_cast<int>(std::lround(options_.vibrato * options_.duration)));
    points_.assign(1, Vec3(0));
    Vec3 dir = math::normalizeOrZero(Vec3(random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f),
                                          random_.range(-1.0f, 1.0f)));
    if (dir == Vec3(0)) dir = math::kRight;
    for (int i = 0; i < shakes - 1; ++i) {
      // With 10 segments the nine displaced points fade through 1.0, 0.9 and so on down to 0.2,
      // and the closing zero point ends the series.
      float fade = options_.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes) : 1.0f;
      // Strength multiplies each component, so a zero in it keeps that axis still.
      points_.push_back(dir * options_.strength * fade);
      // Next direction: the opposite one, turned by up to `randomness` degrees.
      float turn = random_.range(-options_.randomness, options_.randomness);
      // The cross product gives an axis at right angles to the direction, so the angle turned is
      // the full angle between the new direction and the opposite of the old one. Parallel vectors
      // give zero, hence the fallback.
      Vec3 axis = math::normalizeOrZero(glm::cross(dir, Vec3(random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f),
                                                             random_.range(-1.0f, 1.0f))));
      if (axis == Vec3(0)) axis = math::kUp;
      dir = math::normalizeOrZero(math::angleAxis(turn, axis) * -dir);
      if (dir == Vec3(0)) dir = math::kRight;
    }
    points_.push_back(Vec3(0));
  }
  void apply(float p, bool snapping) override {
    // Maps progress to a place along the chain: with 11 points, p = 0.25 gives 2.5, halfway
    // between points 2 and 3. The points come from begin, and the subtraction needs them to be
    // there.
    float x = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(points_.size() - 1);
    // At p = 1 the place is the last point itself; capping the index at the last segment keeps i +
    // 1 in range and blends fully to the final zero.
    size_t i = std::min(static_cast<size_t>(x), points_.size() - 2);
    Vec3 offset = math::lerp(points_[i], points_[i + 1], x - static_cast<float>(i));
    Vec3 v = origin_ + offset;
    set_(snapping ? glm::round(v) : v);
  }

 private:
  std::function<Vec3()> get_;
  std::function<void(const Vec3&)> set_;
  ShakeOptions options_;
  Random& random_;
  Vec3 origin_{0};
  std::vector<Vec3> points_;
};

Tween shake(GameObject& target, const ShakeOptions& o, std::function<Vec3()> get,
            std::function<void(const Vec3&)> set) {
  Engine& engine = target.scene().engine();
  Tween t = manager(engine).add(target, o.duration,
                                std::make_unique<ShakeDriver>(std::move(get), std::move(set), o, engine.random()));
  // The points are evenly spaced in progress, so a linear ease keeps the shakes evenly spaced in
  // time. The caller can still set another on the returned handle.
  t.setEase(Ease::Linear);
  return t;
}

// Colours are tweened as Vec4, whose arithmetic the value driver uses, so the four channels are
// blended separately, alpha included.
Vec4 toVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color toColor(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

}  // namespace

// Adds the manager to the engine on first use.
TweenManager& manager(Engine& engine) { return engine.moduleOrAdd<TweenManager>(); }

// Looks the manager up without adding one, so with no engine, or before any tween has been made,
// the answer is 0.
int kill(const Object& target, bool complete) {
  Engine* engine = Engine::currentOrNull();
  if (!engine) return 0;
  TweenManager* m = engine->module<TweenManager>();
  return m ? m->killTweensOf(target, complete) : 0;
}

Tween move(GameObject& target, const Vec3& to, float duration) {
  GameObject* t = &target;
  return addValue<Vec3>(target, [t] { return t->position(); }, [t](const Vec3& v) { t->setPosition(v); }, to, duration);
}

Tween localMove(GameObject& target, const Vec3& to, float duration) {
  GameObject* t = &target;
  return addValue<Vec3>(target, [t] { return t->localPosition(); }, [t](const Vec3& v) { t->setLocalPosition(v); }, to,
                        duration);
}

Tween moveAxis(GameObject& target, Axis axis, float to, float duration) {
  GameObject* t = &target;
  int i = axisIndex(axis);
  return addValue<float>(
      target, [t, i] { return t->position()[i]; },
      [t, i](const float& v) {
        // The position is read afresh at each write and only one component replaced, so what
        // others wrote to the other two is kept.
        Vec3 p = t->position();
        p[i] = v;
        t->setPosition(p);
      },
      to, duration);
}

Tween localMoveAxis(GameObject& target, Axis axis, float to, float duration) {
  GameObject* t = &target;
  int i = axisIndex(axis);
  return addValue<float>(
      target, [t, i] { return t->localPosition()[i]; },
      [t, i](const float& v) {
        Vec3 p = t->localPosition();
        p[i] = v;
        t->setLocalPosition(p);
      },
      to, duration);
}

Tween jump(GameObject& target, const Vec3& to, float power, int jumps, float duration) {
  return manager(target.scene().engine()).add(target, duration, std::make_unique<JumpDriver>(target, to, power, jumps));
}

Tween rotate(GameObject& target, const Vec3& eulerDegrees, float duration) {
  return manager(target.scene().engine()).add(target, duration, std::make_unique<RotateDriver>(target, eulerDegrees));
}

Tween rotate(GameObject& target, const Quat& to, float duration) {
  return manager(target.scene().engine()).add(target, duration, std::make_unique<RotateDriver>(target, to));
}

Tween lookAt(GameObject& target, const Vec3& point, float duration, const Vec3& up) {
  return manager(target.scene().engine()).add(target, duration, std::make_unique<LookAtDriver>(target, point, up));
}

Tween scale(GameObject& target, const Vec3& to, float duration) {
  GameObject* t = &target;
  return addValue<Vec3>(target, [t] { return t->localScale(); }, [t](const Vec3& v) { t->setLocalScale(v); }, to,
                        duration);
}

// Spreads the number over three axes; in a relative tween it is therefore added to each, not
// multiplied.
Tween scale(GameObject& target, float uniform, float duration) { return scale(target, Vec3(uniform), duration); }

Tween shakePosition(GameObject& target, const ShakeOptions& options) {
  GameObject* t = &target;
  return shake(target, options, [t] { return t->position(); }, [t](const Vec3& v) { t->setPosition(v); });
}

Tween shakeScale(GameObject& target, const ShakeOptions& options) {
  GameObject* t = &target;
  return shake(target, options, [t] { return t->localScale(); }, [t](const Vec3& v) { t->setLocalScale(v); });
}

Tween tweenFloat(const Object& target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration) {
  return addValue<float>(target, std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, duration);
}

Tween tweenVec2(const Object& target, std::function<Vec2()> get, std::function<void(Vec2)> set, const Vec2& to,
                float duration) {
  return addValue<Vec2>(target, std::move(get), [set = std::move(set)](const Vec2& v) { set(v); }, to, duration);
}

Tween tweenColor(const Object& target, std::function<Color()> get, std::function<void(Color)> set, const Color& to,
                 float duration) {
  return addValue<Vec4>(
      target, [get = std::move(get)] { return toVec(get()); },
      [set = std::move(set)](const Vec4& v) { set(toColor(v)); }, toVec(to), duration);
}

// The getter is copied into both functions, because the setter needs it too: it reads the colour
// again at each write and replaces only alpha, so this can run beside a change of the colour
// channels.
Tween tweenFade(const Object& target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                float duration) {
  return addValue<float>(
      target, [get] { return get().a; },
      [get, set = std::move(set)](const float& a) {
        Color c = get();
        c.a = a;
        set(c);
      },
      alpha, duration);
}

// The handle is checked once, at the call. If it is empty or dead, the getter and setter are
// dropped unused; otherwise the overload for a plain Object does the work.
Tween tweenFloat(const Ref<Object>& target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration) {
  const Object* t = target.tryGet();
  return t ? tweenFloat(*t, std::move(get), std::move(set), to, duration) : Tween();
}

Tween tweenVec2(const Ref<Object>& target, std::function<Vec2()> get, std::function<void(Vec2)> set, const Vec2& to,
                float duration) {
  const Object* t = target.tryGet();
  return t ? tweenVec2(*t, std::move(get), std::move(set), to, duration) : Tween();
}

Tween tweenColor(const Ref<Object>& target, std::function<Color()> get, std::function<void(Color)> set,
                 const Color& to, float duration) {
  const Object* t = target.tryGet();
  return t ? tweenColor(*t, std::move(get), std::move(set), to, duration) : Tween();
}

Tween tweenFade(const Ref<Object>& target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                float duration) {
  const Object* t = target.tryGet();
  return t ? tweenFade(*t, std::move(get), std::move(set), alpha, duration) : Tween();
}

}  // namespace tl::tween
