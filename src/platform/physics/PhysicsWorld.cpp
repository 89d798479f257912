/*
 * Mirrors the scene's colliders and bodies in a Bullet world, steps that world and collects
 * trigger overlaps. Registration only creates records; the sync functions turn them into Bullet
 * objects, enter them in the broadphase and the query grid, and carry later scene changes across.
 * Bodies are synced before colliders, because a body claims one collider as its shape and that
 * collider then gets no object of its own. A step syncs everything, applies pending forces,
 * simulates, writes dynamic poses back to the scene, syncs again and then tests trigger areas.
 * Stamps renewed on each placement let those tests reuse earlier answers.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/QuickContact.h"

namespace tl {

namespace {

// Broadphase pairs: the layer collision matrix, and never two parts of the same body.
struct LayerAndOwnerFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Both sides have to accept each other's layer; one refusal is enough to keep the pair from
    // forming.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // The user index is the owning body's id, or -1 for none. Two colliders that both carry id 12
    // never pair, while two pieces of scenery at -1 still may.
    return a->getUserIndex() < 0 || a->getUserIndex() != b->getUserIndex();
  }
};

// The world's own contacts serve only the bodies it moves: a pair with no dynamic body that
// answers to contacts (kinematic objects, colliders that follow the scene, trigger areas) gets
// no contact points (trigger areas test their own).
bool pushes(const btCollisionObject* o) { return !o->isStaticOrKinematicObject() && o->hasContactResponse(); }
// Bullet calls this for each broadphase pair during a step. Direct contact tests do not pass
// through it, so trigger areas and sphere probes still get answers for pairs skipped here.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // A dynamic crate on a static floor passes, since one side moves and both respond. The same
  // crate in a trigger area fails, because the area has no contact response.
  if (!(pushes(a) && b->hasContactResponse()) && !(pushes(b) && a->hasContactResponse())) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The body a collider belongs to: the nearest one on its object or above it.
int ownerBodyId(const Collider& c) {
  const Body* body = c.gameObject().getComponentInParent<Body>();
  // The id has to match the user index buildRigidBody gives the body, or the pair filter would let
  // a body collide with its own riders.
  return body ? static_cast<int>(body->creationIndex()) : -1;
}

// Picks the first collider that can serve as the body's shape. Movers are swept on their own,
// triggers never block, and a Bullet triangle mesh cannot be a moving body's shape. Null makes the
// body use its fallback sphere.
Collider* findPrimary(const Body& body) {
  for (Collider* c : body.gameObject().getComponents<Collider>())
    if (!isMover(*c) && c->created() && c->isActiveAndEnabled() && !c->isTrigger && c->shape != ColliderShape::Mesh)
      return c;
  return nullptr;
}

// Scale is not part of a pose. It belongs to the shape key, so a new scale leads to a rebuild
// rather than a move.
Pose objectPose(const GameObject& o) { return {o.position(), o.rotation()}; }

// Only the object's own state changes here. Once it is in the world, the caller must also refresh
// its broadphase box and grid entry, or queries will look in the old place.
void setPose(btCollisionObject& obj, const Pose& p) {
  obj.setWorldTransform(bullet::pose(p.position, p.rotation));
  obj.setInterpolationWorldTransform(obj.getWorldTransform());
  // The new stamp makes every cached trigger answer about this object out of date.
  targetOf(&obj).stamp = freshStamp();
}

// Relies on the X, Y and Z locks being consecutive bits from `firstBit`. Locking position X and Z
// gives (0, 1, 0), so Bullet lets the body move along Y alone.
btVector3 freeAxes(uint32_t constraints, uint32_t firstBit) {
  return btVector3((constraints & firstBit) ? 0 : 1, (constraints & (firstBit << 1)) ? 0 : 1,
                   (constraints & (firstBit << 2)) ? 0 : 1);
}

}  // namespace

// Values start at 1 and never repeat within a run, even across worlds, so equal stamps mean the
// same object at the same placement.
uint64_t freshStamp() {
  static uint64_t last = 0;
  return ++last;
}

// The cast costs more than a flag, so addCollider stores the answer in the record for every later
// sync.
bool isMover(const Collider& c) { return dynamic_cast<const CharacterMover*>(&c) != nullptr; }

Pose colliderPose(const Collider& c, bool mover) {
  const GameObject& o = c.gameObject();
  // A mover's capsule stays upright: the object's rotation swings its centre but does not tilt the
  // shape.
  if (mover) return {o.transformPoint(c.center), math::identity()};
  // The shape carries no centre offset of its own (no compound around it): its object sits there.
  if (c.shape == ColliderShape::Mesh || c.center == Vec3(0.0f)) return objectPose(o);
  return {o.transformPoint(c.center), o.rotation()};
}

PhysicsWorld::Impl::Impl() {
  config = std::make_unique<btDefaultCollisionConfiguration>();
  // The order matters: the world is given raw pointers to the dispatcher, broadphase, solver and
  // configuration, so they have to exist first and outlive it.
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  dispatcher->setNearCallback(nearCallback);
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  filter = std::make_unique<LayerAndOwnerFilter>();
  // The pair cache keeps only a raw pointer, so `filter` is held as a member for as long as the
  // world lives.
  world->getPairCache()->setOverlapFilterCallback(filter.get());
  // Objects that follow the scene refresh their boxes when they move.
  world->setForceUpdateAllAabbs(false);
}

// Bullet does not own the objects added to it. They are taken out while the records still hold
// them, so the world is never left pointing at freed memory.
PhysicsWorld::Impl::~Impl() {
  for (auto& b : bodies)
    if (b->rb) world->removeRigidBody(b->rb.get());
  for (auto& c : colliders)
    if (c->inWorld) world->removeCollisionObject(c->object.get());
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  impl_->world->setGravity(bullet::toBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() { clear(); }

void PhysicsWorld::setGravity(const Vec3& g) {
  gravity_ = g;
  // Bullet passes this on to its dynamic bodies except those flagged BT_DISABLE_WORLD_GRAVITY, so
  // a body with gravity switched off stays unaffected.
  impl_->world->setGravity(bullet::toBt(g));
}

// sync relies on the scene noting its changes. Unless watching is on, moves between steps would go
// unnoticed by queries.
void PhysicsWorld::sceneLoaded(Scene& scene) { scene.watchChanges(true); }

void PhysicsWorld::sceneUnloading(Scene&) {
  clear();
  // clear leaves `impl_` empty, so a new world is made at once for the next scene. Gravity
  // outlives the scene and has to be set again on it.
  impl_ = std::make_unique<Impl>();
  impl_->world->setGravity(bullet::toBt(gravity_));
}

// Live bodies first lose their pointer into the world that is about to go. Afterwards `impl_` is
// null, so the caller must either be finishing or create a new one.
void PhysicsWorld::clear() {
  if (!impl_) return;
  for (auto& b : impl_->bodies)
    if (Body* body = b->ref.tryGet()) BodyAccess::dynamic(*body) = nullptr;
  impl_->triggers.clear();
  impl_.reset();
}

// Registration

void PhysicsWorld::addCollider(Collider& collider) {
  // Registering the same collider twice is harmless; the second call does nothing.
  if (impl_->colliderIndex.count(&collider)) return;
  auto rec = std::make_unique<ColliderRecord>();
  // The reference tells later whether the collider still exists, while the raw pointer serves as
  // an identity to compare with.
  rec->ref = Ref<Collider>(&collider);
  rec->collider = &collider;
  rec->mover = isMover(collider);
  // The index and the per-object lists point at the record itself. It lives behind a unique_ptr,
  // so those pointers hold when the `colliders` vector grows.
  impl_->colliderIndex[&collider] = rec.get();
  impl_->byObject[&collider.gameObject()].colliders.push_back(rec.get());
  impl_->colliders.push_back(std::move(rec));
  // No Bullet object exists yet. The flag makes the next sync visit all records, which builds it.
  impl_->structureChanged = true;
}

namespace {
void dropRigidBody(PhysicsWorld::Impl& impl, BodyRecord& rec) {
  if (!rec.rb) return;
  if (Body* body = rec.ref.tryGet()) {
    // The velocity goes back to the component, and buildRigidBody reads it from there. That is how
    // a body keeps moving when a changed mass or shape forces a rebuild.
    if (rec.dynamic) {
      BodyAccess::velocity(*body) = bullet::toVec(rec.rb->getLinearVelocity());
      BodyAccess::angular(*body) = bullet::toVec(rec.rb->getAngularVelocity());
    }
    BodyAccess::dynamic(*body) = nullptr;
  }
  impl.grid.remove(*rec.rb, rec.rb->target.slot);
  impl.world->removeRigidBody(rec.rb.get());
  rec.rb.reset();
  // The shape is freed after the rigid body, which holds a raw pointer to it.
  rec.shape = ShapeHolder();
  rec.fallback.reset();
  rec.dynamic = false;
  // Releases the claimed collider, so that syncCollider can give it an object of its own again.
  if (rec.primaryRec) rec.primaryRec->primaryOf = nullptr;
  rec.primaryRec = nullptr;
}

void dropObject(PhysicsWorld::Impl& impl, ColliderRecord& rec) {
  if (rec.inWorld) {
    impl.grid.remove(*rec.object, rec.object->target.slot);
    impl.world->removeCollisionObject(rec.object.get());
  }
  rec.inWorld = false;
  // The object goes before its shape for the same reason as with bodies: it points into the shape
  // holder.
  rec.object.reset();
  rec.shape = ShapeHolder();
}
}  // namespace

void PhysicsWorld::removeCollider(Collider& collider) {
  auto it = impl_->colliderIndex.find(&collider);
  if (it == impl_->colliderIndex.end()) return;
  // A body may be using this collider as its shape. It is dropped first, and with an empty key and
  // no rigid body the next sync picks another collider or the fallback.
  for (auto& b : impl_->bodies)
    if (b->key.primary == &collider) {
      dropRigidBody(*impl_, *b);
      b->key = BodyKey{};
    }
  dropObject(*impl_, *it->second);
  impl_->forget(&collider.gameObject(), it->second, nullptr);
  impl_->colliderIndex.erase(it);
  impl_->structureChanged = true;
  auto& list = impl_->colliders;
  // Erasing from the list frees the record, so this comes last, after the object, the per-object
  // list and the index have let go of it.
  list.erase(std::find_if(list.begin(), list.end(), [&](auto& r) { return r->collider == &collider; }));
}

void PhysicsWorld::addBody(Body& body) {
  for (auto& b : impl_->bodies)
    if (b->body == &body) return;
  auto rec = std::make_unique<BodyRecord>();
  rec->ref = Ref<Body>(&body);
  rec->body = &body;
  impl_->byObject[&body.gameObject()].bodies.push_back(rec.get());
  impl_->bodies.push_back(std::move(rec));
  impl_->structureChanged = true;
}

void PhysicsWorld::removeBody(Body& body) {
  auto& list = impl_->bodies;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& r) { return r->body == &body; });
  if (it == list.end()) return;
  dropRigidBody(*impl_, **it);
  // The per-object list holds the record's raw pointer and must drop it before the erase below
  // frees the record.
  impl_->forget(&body.gameObject(), nullptr, it->get());
  list.erase(it);
  impl_->structureChanged = true;
}

// Keeping the Bullet world in step with the scene

namespace {

void buildRigidBody(PhysicsWorld::Impl& impl, BodyRecord& rec, const BodyKey& key, uint32_t layerMask) {
  Body& body = *rec.body;
  // Must come before the velocities are read further down, because dropping a live body is what
  // stores its current velocity in the component.
  dropRigidBody(impl, rec);
  rec.key = key;
  btCollisionShape* shape = nullptr;
  if (key.primary) {
    // Here the centre offset is built into the shape, because the rigid body's origin has to stay
    // at the object's origin.
    rec.shape = buildShape(*key.primary, key.shape.scale, true);
    shape = rec.shape.shape();
  }
  if (!shape) {
    // Reached with no usable collider or when no shape could be built. The small sphere gives
    // Bullet something to compute inertia from, and it never touches anything because it is added
    // with group and mask 0.
    rec.fallback = std::make_unique<btSphereShape>(0.1f);
    shape = rec.fallback.get();
  }
  const bool dynamic = !key.kinematic;
  // Bullet treats a mass of 0 as static, so a dynamic body gets at least a tiny one.
  const float mass = dynamic ? std::max(key.mass, 1e-4f) : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (dynamic) shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = bullet::pose(body.gameObject().position(), body.gameObject().rotation());
  rec.rb = std::make_unique<BodyObject>(info);
  rec.rb->target.shape = rec.shape.query;
  if (key.primary) rec.rb->target.order = key.primary->creationIndex();
  btRigidBody& rb = *rec.rb;
  // A null pointer marks a body on its fallback sphere; `collides` below and the queries both go
  // by it.
  rb.setUserPointer(key.primary && shape != rec.fallback.get() ? key.primary : nullptr);
  rb.setUserIndex(static_cast<int>(body.creationIndex()));
  // The body never falls asleep, so new forces and velocities act without anything having to wake
  // it.
  rb.setActivationState(DISABLE_DEACTIVATION);
  if (!dynamic) rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  // The flag must be set before addRigidBody, which otherwise gives a dynamic body the world's
  // gravity.
  if (!key.gravity || !dynamic) rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb.setLinearFactor(freeAxes(key.constraints, Body::FreezePositionX));
  rb.setAngularFactor(freeAxes(key.constraints, Body::FreezeRotationX));
  const bool collides = rb.getUserPointer() != nullptr;
  impl.world->addRigidBody(&rb, collides ? groupOf(key.layer) : 0, collides ? static_cast<int>(layerMask) : 0);
  // Only a body with a real collider enters the grid. Later moves check the slot's layer, so a
  // body that was never placed is not added by accident.
  if (collides) impl.grid.place(rb, rec.rb->target.slot, key.layer);
  if (!key.gravity || !dynamic) rb.setGravity(btVector3(0, 0, 0));
  if (dynamic) {
    rb.setLinearVelocity(bullet::toBt(BodyAccess::velocity(body)));
    rb.setAngularVelocity(bullet::toBt(BodyAccess::angular(body)));
    BodyAccess::dynamic(body) = &rb;
  }
  rec.dynamic = dynamic;
  rec.rb->target.stamp = freshStamp();
  // Remembers where the object stood, so the comparison in syncBody does not take the build itself
  // for a move.
  rec.pose = objectPose(body.gameObject());
}

}  // namespace

namespace {

void syncBody(PhysicsWorld::Impl& impl, const LayerTable& layers, BodyRecord& rec, bool full) {
  Body* body = rec.ref.tryGet();
  if (!body || !body->isActiveAndEnabled()) {
    dropRigidBody(impl, rec);
    // An empty key forgets the old settings, so a body that is enabled again starts from a fresh
    // build.
    rec.key = BodyKey{};
    return;
  }
  // Reading every setting is left to the full pass. A light pass does it only when there is no
  // rigid body to keep.
  if (full || !rec.rb) {
    Collider* primary = findPrimary(*body);
    ColliderRecord* primaryRec = nullptr;
    if (primary) {
      auto found = impl.colliderIndex.find(primary);
      primaryRec = found == impl.colliderIndex.end() ? nullptr : found->second;
      // A collider that is not registered has no record to mark as claimed, so the body goes
      // without it.
      if (!primaryRec) primary = nullptr;
    }
    BodyKey key;
    key.primary = primary;
    if (primary) key.shape = shapeKey(*primary, primary->gameObject().lossyScale());
    key.mass = body->mass;
    key.kinematic = body->isKinematic;
    key.gravity = body->useGravity;
    key.constraints = body->constraints;
    key.layer = body->gameObject().layer();
    // The rebuild happens only if something in the key differs, which spares the contacts of an
    // unchanged body.
    if (!rec.rb || !(key == rec.key)) buildRigidBody(impl, rec, key, layers.collisionMask(key.layer));
    // Set after the build, because dropRigidBody clears the field.
    rec.primaryRec = primaryRec;
  }
  // Renewed on each visit, since syncWorld clears these marks before it goes through the bodies.
  if (rec.primaryRec) rec.primaryRec->primaryOf = body;
  const Pose now = objectPose(body->gameObject());
  // `rec.pose` is the last pose synced or written back by a step, so any difference comes from
  // outside the simulation.
  if (!(now == rec.pose)) {
    // Moved by game code: the body goes there at once and keeps its velocity.
    setPose(*rec.rb, now);
    // Bullet would refresh the box only during a step, but a query may come sooner.
    impl.world->updateSingleAabb(rec.rb.get());
    if (rec.rb->target.slot.layer >= 0) impl.grid.place(*rec.rb, rec.rb->target.slot, rec.key.layer);
    rec.pose = now;
  }
}

void syncCollider(PhysicsWorld::Impl& impl, const LayerTable& layers, ColliderRecord& rec, bool full) {
  Collider* c = rec.ref.tryGet();
  // A collider claimed by a body has its shape carried by the rigid body. A second object would
  // make queries find it twice.
  if (!c || !c->isActiveAndEnabled() || rec.primaryOf) {
    dropObject(impl, rec);
    return;
  }
  // Layer and trigger flag are cheap to watch and queries depend on them, so they count at once.
  if (full || !rec.object || c->gameObject().layer() != rec.layer || (c->isTrigger && !rec.mover) != rec.trigger) {
    const ShapeKey key = shapeKey(*c, c->gameObject().lossyScale());
    // A mover never acts as a trigger area, whatever its flag says.
    const bool trigger = c->isTrigger && !rec.mover;
    const int layer = c->gameObject().layer();
    // Pairs are filtered when they form, so a new owner means a fresh start in the world.
    const int owner = ownerBodyId(*c);
    if (!rec.object || !(key == rec.key) || trigger != rec.trigger || layer != rec.layer ||
        owner != rec.object->getUserIndex()) {
      dropObject(impl, rec);
      rec.key = key;
      rec.trigger = trigger;
      rec.layer = layer;
      // Built without the centre offset, because colliderPose puts the object at the centre
      // instead. A centred box therefore needs no compound shape around it.
      rec.shape = buildShape(*c, key.scale, false);
      // The record stays without an object, so each later visit tries again and a repaired mesh
      // gets in. The flag limits the error to one message per record.
      if (!rec.shape.shape()) {
        if (!rec.reportedBadMesh)
          log::error("Collider on " + c->gameObject().path() +
                     ": field meshIndices does not hold whole triangles of existing meshVertices; the collider is left out");
        rec.reportedBadMesh = true;
        return;
      }
      rec.object = std::make_unique<ColliderObject>();
      rec.object->target.shape = rec.shape.query;
      rec.object->target.order = c->creationIndex();
      rec.object->setCollisionShape(rec.shape.shape());
      rec.object->setUserPointer(c);
      rec.object->setUserIndex(owner);
      // Static in Bullet's terms: the solver never moves it. When the scene object moves, the pose
      // check below carries it along.
      int flags = btCollisionObject::CF_STATIC_OBJECT;
      if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      rec.object->setCollisionFlags(flags);
      // With forced box updates off, Bullet passes over sleeping objects during a step, so a large
      // still scene costs little.
      rec.object->setActivationState(ISLAND_SLEEPING);
      rec.pose = colliderPose(*c, rec.mover);
      setPose(*rec.object, rec.pose);
      impl.world->addCollisionObject(rec.object.get(), groupOf(layer), static_cast<int>(layers.collisionMask(layer)));
      impl.grid.place(*rec.object, rec.object->target.slot, layer);
      rec.inWorld = true;
    }
  }
  const Pose now = colliderPose(*c, rec.mover);
  // Unmoved colliders stop here and keep their stamp, which is what lets trigger areas reuse their
  // answers.
  if (!(now == rec.pose)) {
    setPose(*rec.object, now);
    impl.world->updateSingleAabb(rec.object.get());
    impl.grid.place(*rec.object, rec.object->target.slot, rec.layer);
    rec.pose = now;
  }
}

// A full pass (every step) also picks up changed shape fields, body settings and parents.
// Queries in between follow moves, activity, enabled flags, layers and trigger flags.
void syncWorld(PhysicsWorld::Impl& impl, const LayerTable& layers, bool full) {
  // Claims are rebuilt from nothing on each pass, so a collider its body no longer uses gets its
  // own object in the same pass.
  for (auto& c : impl.colliders) c->primaryOf = nullptr;
  for (auto& b : impl.bodies) syncBody(impl, layers, *b, full);
  for (auto& c : impl.colliders) syncCollider(impl, layers, *c, full);
}

}  // namespace

// Between steps only what changed is brought up to date: the objects the scene noted as moved,
// re-parented, (de)activated, re-layered or with a component switched, and their descendants.
void PhysicsWorld::sync() {
  Scene* scene = engine_.hasScene() ? &engine_.scene() : nullptr;
  std::vector<Ref<GameObject>> changed;
  // The list is taken even when a whole pass follows, since that pass covers the same changes.
  if (scene) changed = scene->takeChanged();
  if (impl_->structureChanged || !scene) {
    impl_->structureChanged = false;
    // The light form is enough after registration: new records have no Bullet object yet, and that
    // alone triggers a build.
    syncWorld(*impl_, engine_.layers(), false);
    return;
  }
  if (changed.empty()) return;
  // Bodies first (they decide which collider is a body's shape), then colliders, as a full pass.
  auto& bodies = impl_->changedBodies;
  auto& colliders = impl_->changedColliders;
  bodies.clear();
  colliders.clear();
  // Looks up the records on one object. A body's shape is always on the body's own object, so both
  // are noted together and a claim can change hands correctly.
  auto note = [&](const GameObject& o) {
    auto found = impl_->byObject.find(&o);
    if (found == impl_->byObject.end()) return;
    bodies.insert(bodies.end(), found->second.bodies.begin(), found->second.bodies.end());
    colliders.insert(colliders.end(), found->second.colliders.begin(), found->second.colliders.end());
  };
  for (auto& ref : changed) {
    GameObject* root = ref.tryGet();
    if (!root) continue;
    // A child's world pose depends on its parents, so everything below a changed object is visited
    // as well. An object noted twice is harmless: the second visit finds nothing to do.
    if (root->children().empty()) note(*root);
    else root->visit([&](GameObject& o) { note(o); });
  }
  for (BodyRecord* rec : bodies) syncBody(*impl_, engine_.layers(), *rec, false);
  for (ColliderRecord* rec : colliders) syncCollider(*impl_, engine_.layers(), *rec, false);
}

// The fixed step

namespace {

// The colliders whose boxes meet a trigger area's box and whose layers meet its layer: what a
// contact test of the area would look at.
struct TriggerCandidates : btBroadphaseAabbCallback {
  TriggerCandidates(const btCollisionObject* self, std::vector<const btCollisionObject*>& out) : self(self), out(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // A body on its fallback sphere has no collider to report, and the area must not find itself.
    // Returning true just moves on to the next object.
    if (other == self || !colliderOf(other)) return true;
    const btBroadphaseProxy* mine = self->getBroadphaseHandle();
    // The same two-way layer test as the pair filter. Owners are compared later, in physicsStep.
    if ((proxy->m_collisionFilterGroup & mine->m_collisionFilterMask) &&
        (mine->m_collisionFilterGroup & proxy->m_collisionFilterMask))
      out.push_back(other);
    return true;
  }
  const btCollisionObject* self;
  std::vector<const btCollisionObject*>& out;
};

struct PairContact : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Points at zero or positive distance are near misses, so an object resting exactly on the
    // area's edge is not inside.
    if (cp.getDistance() < 0) touching = true;
    return 0;
  }
  bool touching = false;
};

// The colliders that overlap the trigger area now (a contact at a positive distance does not
// count), into `out`. Pairs where neither object moved since the last step keep their answer.
void touchingTrigger(PhysicsWorld::Impl& impl, ColliderRecord& rec, std::vector<const btCollisionObject*>& out) {
  ColliderObject* self = rec.object.get();
  auto& candidates = impl.triggerCandidates;
  candidates.clear();
  btVector3 lo, hi;
  self->getCollisionShape()->getAabb(self->getWorldTransform(), lo, hi);
  TriggerCandidates collect(self, candidates);
  impl.world->getBroadphase()->aabbTest(lo, hi, collect);

  TriggerContactCache& cache = rec.contacts;
  // If the area itself moved or was rebuilt, none of the cached answers can be used.
  const bool selfStill = cache.selfStamp == self->target.stamp;
  auto& next = impl.contactScratch;
  next.clear();
  for (const btCollisionObject* other : candidates) {
    const uint64_t otherStamp = targetOf(other).stamp;
    bool touching = false;
    bool known = false;
    if (selfStill) {
      // The entries are kept sorted by address, so each lookup is a binary search.
      auto at = std::lower_bound(cache.entries.begin(), cache.entries.end(), other,
                                 [](const TriggerContactCache::Entry& e, const btCollisionObject* o) { return e.other < o; });
      // The address alone would not do, because a new object may reuse a freed one's memory. Its
      // stamp would differ, so the old answer is not taken for it.
      if (at != cache.entries.end() && at->other == other && at->otherStamp == otherStamp) {
        touching = at->touching;
        known = true;
      }
    }
    if (!known) {
      // The quick test settles simple pairs without Bullet. `Unsure` is not a no: it sends the
      // pair on to the full contact test.
      const QuickAnswer quick = quickContact(*self, self->target.shape, *other, targetOf(other).shape);
      if (quick != QuickAnswer::Unsure) {
        touching = quick == QuickAnswer::Touching;
      } else {
        PairContact contact;
        impl.world->contactPairTest(self, const_cast<btCollisionObject*>(other), contact);
        touching = contact.touching;
      }
    }
    // Misses are cached as well, so a still object that is near the area but outside it is not
    // tested again.
    next.push_back({other, otherStamp, touching});
    if (touching) out.push_back(other);
  }
  std::sort(next.begin(), next.end(), [](const auto& a, const auto& b) { return a.other < b.other; });
  // Swapping replaces the cache with this step's candidates and hands the old storage back as
  // scratch. Objects that are no longer near drop out.
  cache.entries.swap(next);
  cache.selfStamp = self->target.stamp;
}

}  // namespace

void PhysicsWorld::physicsStep(float step) {
  // The noted changes are thrown away because the full pass below looks at every record anyway.
  if (engine_.hasScene()) engine_.scene().takeChanged();
  impl_->structureChanged = false;
  syncWorld(*impl_, engine_.layers(), true);
  Impl& impl = *impl_;
  for (auto& rec : impl.bodies) {
    Body* body = rec->ref.tryGet();
    if (!body) continue;
    if (rec->rb && rec->dynamic) {
      // A force acts over the length of the step, whereas an impulse changes the velocity at once.
      if (body->pendingForce_ != Vec3(0.0f)) rec->rb->applyCentralForce(bullet::toBt(body->pendingForce_));
      if (body->pendingImpulse_ != Vec3(0.0f)) rec->rb->applyCentralImpulse(bullet::toBt(body->pendingImpulse_));
    }
    // Cleared for kinematic and inactive bodies too, so forces do not pile up and burst out when
    // the body becomes dynamic.
    body->pendingForce_ = body->pendingImpulse_ = Vec3(0.0f);
  }

  // Zero substeps makes Bullet advance once by exactly `step`, with no time carried over and no
  // interpolation; the caller decides the rate.
  impl.world->stepSimulation(step, 0, step);

  for (auto& rec : impl.bodies) {
    Body* body = rec->ref.tryGet();
    if (!body || !rec->rb || !rec->dynamic) continue;
    const btTransform& t = rec->rb->getWorldTransform();
    GameObject& o = body->gameObject();
    o.setPosition(bullet::toVec(t.getOrigin()));
    o.setRotation(bullet::toQuat(t.getRotation()));
    // Read back from the object rather than from Bullet. Rounding in the scene's transforms could
    // otherwise look like a move by game code at the next sync.
    rec->pose = objectPose(o);
    rec->rb->target.stamp = freshStamp();  // the step moved it
    // The step left the body's box where the body started it; queries need it where it ended.
    impl.world->updateSingleAabb(rec->rb.get());
    if (rec->rb->target.slot.layer >= 0) impl.grid.place(*rec->rb, rec->rb->target.slot, rec->key.layer);
  }
  // Only the step's own moves since the full pass: bodies written back, and what hangs below them.
  sync();

  std::vector<std::pair<Collider*, Collider*>>& overlaps = impl.overlaps;
  overlaps.clear();
  for (auto& recPtr : impl.colliders) {
    ColliderRecord& rec = *recPtr;
    Collider* trigger = rec.collider;
    // An area reports nothing until its component has started, and the colliders it finds are held
    // to the same rule below.
    if (!rec.inWorld || !rec.trigger || !trigger->started()) continue;
    std::vector<const btCollisionObject*>& touching = impl.touching;
    touching.clear();
    touchingTrigger(impl, rec, touching);
    const int owner = rec.object->getUserIndex();
    for (const btCollisionObject* o : touching) {
      Collider* other = colliderOf(o);
      if (!other->started() || &other->gameObject() == &trigger->gameObject()) continue;
      // Parts of one body do not trigger on each other. With no owner the index is -1, and the
      // first test keeps two unowned colliders from counting as one body.
      if (owner >= 0 && o->getUserIndex() == owner) continue;
      overlaps.emplace_back(trigger, other);
    }
  }
  // The tracker gets the whole set on every step, even when it is empty; a pair that has ended is
  // simply missing from it.
  impl.triggers.update(overlaps);
}

}  // namespace tl
