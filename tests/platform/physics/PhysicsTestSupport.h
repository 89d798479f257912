#pragma once
// Small physics scenes: colliders placed in code, a recorder of trigger events, and a walker
// that moves its object a fixed distance every physics step.
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/physics/Body.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics_support {

using tl::Collider;
using tl::ColliderShape;
using tl::GameObject;
using tl::Scene;
using tl::Vec3;

// "enter Walker", "stay Walker", "exit Walker", and "start" when its own start hook ran.
class TriggerLog : public tl::Component {
 public:
  std::string_view typeName() const override { return "TriggerLog"; }
  std::vector<std::string> events;
  int count(const std::string& event) const {
    int n = 0;
    for (auto& e : events) n += e == event;
    return n;
  }
  int indexOf(const std::string& event) const {
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i] == event) return static_cast<int>(i);
    return -1;
  }
  void onTriggerEnter(Collider& other) override { events.push_back("enter " + other.gameObject().name()); }
  void onTriggerStay(Collider& other) override { events.push_back("stay " + other.gameObject().name()); }
  void onTriggerExit(Collider& other) override { events.push_back("exit " + other.gameObject().name()); }

 protected:
  void onStart() override { events.push_back("start"); }
};

// Moves its object by `stepMove` every physics step (like an agent or a tween would).
class Walker : public tl::Component {
 public:
  explicit Walker(Vec3 stepMove) : stepMove(stepMove) {}
  Vec3 stepMove;

 protected:
  void onPhysicsStep() override { gameObject().setPosition(gameObject().position() + stepMove); }
};

inline GameObject& place(Scene& s, const std::string& name, Vec3 position, int layer = 0) {
  GameObject& o = s.createObject(name);
  o.setPosition(position);
  o.setLayer(layer);
  return o;
}

inline Collider& sphere(GameObject& o, float radius, bool trigger = false) {
  auto& c = o.addComponent<Collider>();
  c.shape = ColliderShape::Sphere;
  c.radius = radius;
  c.isTrigger = trigger;
  return c;
}

inline Collider& box(GameObject& o, Vec3 size, bool trigger = false) {
  auto& c = o.addComponent<Collider>();
  c.shape = ColliderShape::Box;
  c.size = size;
  c.isTrigger = trigger;
  return c;
}

inline tl::PhysicsWorld& world(tl::Engine& engine) { return engine.moduleOrAdd<tl::PhysicsWorld>(); }

// Runs whole physics steps: one frame of exactly one step each.
inline void steps(tl::Engine& engine, int count) { engine.run(count, 0.02f); }

}  // namespace physics_support
