#pragma once
// Inside of the physics world: the Bullet world and one record per collider and body.
// Only the physics sources include this.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryGrid.h"
#include "platform/physics/TriggerTracker.h"

namespace tl {

// The physics world's side of a body.
struct BodyAccess {
  static Vec3& velocity(Body& b) { return b.storedVelocity_; }
  static Vec3& angular(Body& b) { return b.storedAngular_; }
  static btRigidBody*& dynamic(Body& b) { return b.dynamic_; }
};

// What an overlap query reads from a collision object of the world, without going to the scene.
struct QueryTarget {
  QueryShape shape;
  uint64_t order = 0;  // the collider's creation index: the documented result order
  QueryGrid::Slot slot;
  // Changes (to a value never used before) whenever the object is placed or made: two equal
  // stamps mean the same object where it was.
  uint64_t stamp = 0;
};

// A stamp no object has had yet.
uint64_t freshStamp();

// Every collision object in the world is one of these two.
struct ColliderObject : btCollisionObject {
  QueryTarget target;
};
struct BodyObject : btRigidBody {
  using btRigidBody::btRigidBody;
  QueryTarget target;
};

inline const QueryTarget& targetOf(const btCollisionObject* o) {
  return o->getInternalType() == btCollisionObject::CO_RIGID_BODY ? static_cast<const BodyObject*>(o)->target
                                                                   : static_cast<const ColliderObject*>(o)->target;
}
inline QueryTarget& targetOf(btCollisionObject* o) {
  return o->getInternalType() == btCollisionObject::CO_RIGID_BODY ? static_cast<BodyObject*>(o)->target
                                                                   : static_cast<ColliderObject*>(o)->target;
}

// What a trigger area's contact test found last step: whether each candidate touched it, with
// both stamps at the time. While neither moved the answer holds without asking Bullet again.
struct TriggerContactCache {
  struct Entry {
    const btCollisionObject* other;
    uint64_t otherStamp;
    bool touching;
  };
  uint64_t selfStamp = 0;
  std::vector<Entry> entries;  // by `other`
};

struct Pose {
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  bool operator==(const Pose&) const = default;
};

struct ColliderRecord {
  Ref<Collider> ref;
  Collider* collider = nullptr;
  bool mover = false;
  ShapeKey key;
  bool trigger = false;
  int layer = 0;
  ShapeHolder shape;
  std::unique_ptr<ColliderObject> object;
  bool inWorld = false;
  Pose pose;
  // Set while this collider is the shape of a live body (it then has no object of its own).
  Body* primaryOf = nullptr;
  bool reportedBadMesh = false;
  // Trigger areas only.
  TriggerContactCache contacts;
};

struct BodyKey {
  Collider* primary = nullptr;
  ShapeKey shape;
  float mass = 0;
  bool kinematic = false, gravity = false;
  uint32_t constraints = 0;
  int layer = 0;
  bool operator==(const BodyKey&) const = default;
};

struct BodyRecord {
  Ref<Body> ref;
  Body* body = nullptr;
  BodyKey key;
  ShapeHolder shape;
  std::unique_ptr<btSphereShape> fallback;
  std::unique_ptr<BodyObject> rb;
  bool dynamic = false;
  Pose pose;
  // The record of the collider that gives this body its shape.
  ColliderRecord* primaryRec = nullptr;
};

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btOverlapFilterCallback> filter;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  std::vector<std::unique_ptr<ColliderRecord>> colliders;  // registration order
  std::unordered_map<const Collider*, ColliderRecord*> colliderIndex;
  std::vector<std::unique_ptr<BodyRecord>> bodies;
  TriggerTracker triggers;
  // Every collision object that queries can find, by layer and place.
  QueryGrid grid;
  // A collider or body came or went since the last pass over everything.
  bool structureChanged = true;

  // Sphere overlap: calls `hit(order, collider)` for every collider on `mask` that the sphere
  // overlaps (in no particular order) until it returns false.
  template <class Hit>
  void overlapSphere(const btVector3& centre, btScalar radius, uint32_t mask, QueryTriggers triggers, Hit&& hit);

  // Kept between queries so that they do not allocate.
  std::vector<std::pair<uint64_t, Collider*>> found;
  std::vector<const btCollisionObject*> meshCandidates;
  // The records of each object's colliders and bodies, for bringing moved objects up to date.
  struct ObjectRecords {
    std::vector<ColliderRecord*> colliders;
    std::vector<BodyRecord*> bodies;
  };
  std::unordered_map<const GameObject*, ObjectRecords> byObject;
  void forget(const GameObject* object, ColliderRecord* collider, BodyRecord* body) {
    auto found = byObject.find(object);
    if (found == byObject.end()) return;
    std::erase(found->second.colliders, collider);
    std::erase(found->second.bodies, body);
    if (found->second.colliders.empty() && found->second.bodies.empty()) byObject.erase(found);
  }
  // This step's trigger pairs and contact candidates, kept so that a step does not allocate.
  std::vector<std::pair<Collider*, Collider*>> overlaps;
  std::vector<const btCollisionObject*> triggerCandidates;
  std::vector<TriggerContactCache::Entry> contactScratch;
  std::vector<const btCollisionObject*> touching;
  // Scratch of the partial sync.
  std::vector<ColliderRecord*> changedColliders;
  std::vector<BodyRecord*> changedBodies;
};

// Collision group bit of a layer, and the layers it meets in the collision matrix.
inline int groupOf(int layer) { return static_cast<int>(1u << (layer & 31)); }

// The collider whose shape a collision object carries, or nullptr (a body with no shape).
inline Collider* colliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

// The pose a collider's object in the world takes: at the collider's centre, turned with its
// object (movers stand upright).
Pose colliderPose(const Collider& c, bool mover);
bool isMover(const Collider& c);

}  // namespace tl
