#pragma once
// The scene's collision world on Bullet: colliders, trigger areas, rigid bodies and queries.
// Made lazily by the first collider or body (engine.moduleOrAdd<PhysicsWorld>()); one Bullet
// world per scene. Every fixed step it brings the world up to date with the scene (objects moved
// by game code, agents or tweens are kinematic to it), steps it, writes dynamic bodies back to
// their objects and dispatches trigger enter, stay and exit. Every object gets its collision
// group and mask from the project's layer table and collision matrix.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/scene/Engine.h"

namespace tl {

class Body;
class CharacterMover;
class Collider;

// Whether a query sees trigger areas.
enum class QueryTriggers { Include, Ignore };

struct RayHit {
  Collider* collider = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0;
};

class PhysicsWorld : public EngineModule {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
  // How far an unlimited ray reaches.
  static constexpr float kFarthestRay = 100000.0f;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  void sceneLoaded(Scene&) override;
  void sceneUnloading(Scene&) override;
  ModuleOrder order() const override { return ModuleOrder::Physics; }
  void physicsStep(float step) override;

  Vec3 gravity() const { return gravity_; }
  void setGravity(const Vec3& g);

  // Queries see the scene as it is now: moves, activity, enabled flags, layers and trigger flags
  // changed since the last step count at once (other collider and body fields from the next
  // step on). Results point at live colliders, for immediate use. A contact only counts when the shapes overlap
  // (touching at a positive distance does not).
  // Any collider on `mask` inside the sphere?
  bool checkSphere(const Vec3& centre, float radius, uint32_t mask = kAllLayers,
                   QueryTriggers triggers = QueryTriggers::Include);
  // Every collider on `mask` inside the sphere, in ascending creation order.
  std::vector<Collider*> overlapSphere(const Vec3& centre, float radius, uint32_t mask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Include);
  // The same into the caller's vector, which is cleared first and keeps its capacity: a caller
  // that holds on to it queries without allocating.
  void overlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out, uint32_t mask = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Include);
  // At most `out.size()` of them: the first in ascending creation order, written to the front of
  // `out`. Returns how many were written.
  size_t overlapSphere(const Vec3& centre, float radius, std::span<Collider*> out, uint32_t mask = kAllLayers,
                       QueryTriggers triggers = QueryTriggers::Include);
  // The nearest collider on `mask` along the ray, within `maxDistance`.
  std::optional<RayHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kUnlimited,
                                uint32_t mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Include);
  // Every collider on `mask` along the ray (each once, at its nearest point), nearest first.
  std::vector<RayHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kUnlimited,
                                 uint32_t mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Include);

  // Brings the Bullet world up to date with the scene (queries and steps do this themselves).
  void sync();

  // Used by the components themselves.
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void addBody(Body& body);
  void removeBody(Body& body);
  uint32_t sweepAndSlide(CharacterMover& mover, const Vec3& displacement);

  struct Impl;

 private:
  void clear();

  Engine& engine_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::unique_ptr<Impl> impl_;
};

}  // namespace tl
