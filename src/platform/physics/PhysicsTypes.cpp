// Level data names for the physics components.
#include "platform/data/Registry.h"
#include "platform/physics/Body.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"

namespace tl {

namespace {

// The collider fields, shared by plain colliders and character movers.
template <class T>
void colliderFields(reg::TypeBuilder<T>& t) {
  // Each cast turns a pointer to a Collider member into a pointer to a member of T, so the builder
  // for a derived type such as CharacterMover receives members typed as its own.
  t.field("shape", static_cast<ColliderShape T::*>(&Collider::shape), "Box, Sphere, Capsule or Mesh")
      .field("center", static_cast<Vec3 T::*>(&Collider::center), "centre of the shape in the object's frame")
      .field("size", static_cast<Vec3 T::*>(&Collider::size), "box size")
      .field("radius", static_cast<float T::*>(&Collider::radius), "sphere and capsule radius")
      .field("height", static_cast<float T::*>(&Collider::height), "capsule height, end to end")
      .field("direction", static_cast<int T::*>(&Collider::direction), "capsule axis: 0 X, 1 Y, 2 Z")
      .field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger), "reports overlaps instead of blocking")
      .field("navigation", static_cast<NavArea T::*>(&Collider::navigation),
             "how a static collider shapes the navigation mesh: None, Walkable or Obstacle")
      .field("meshVertices", static_cast<std::vector<Vec3> T::*>(&Collider::meshVertices), "mesh shape vertices")
      .field("meshIndices", static_cast<std::vector<uint32_t> T::*>(&Collider::meshIndices),
             "mesh shape triangles, three vertex indices each");
}

// Body constraints as a list of flags.
std::vector<Body::Constraint> constraintList(const Body& b) {
  std::vector<Body::Constraint> out;
  // Tests one bit at a time, so a mask set through FreezePosition comes out as its single flags,
  // not as the group. FreezeRotationZ has to stay the highest single flag: a bit above it would be
  // left out of the list.
  for (uint32_t bit = 1; bit <= Body::FreezeRotationZ; bit <<= 1)
    if (b.constraints & bit) out.push_back(static_cast<Body::Constraint>(bit));
  return out;
}

void setConstraintList(Body& b, const std::vector<Body::Constraint>& flags) {
  // The list replaces the whole mask, so an empty list unfreezes every axis. Flags are then joined
  // with OR, which makes order, duplicates and a group next to one of its own axes harmless. Only
  // the field changes here; the rigid body follows in the next full pass, when syncBody compares
  // keys.
  b.constraints = 0;
  for (auto f : flags) b.constraints |= f;
}

}  // namespace

// The quoted names are the vocabulary of level data. Renaming one changes what the data has to
// say, while renaming a C++ member behind it does not.
void registerPhysicsTypes() {
  reg::enumeration<ColliderShape>("ColliderShape", {{"Box", ColliderShape::Box},
                                                    {"Sphere", ColliderShape::Sphere},
                                                    {"Capsule", ColliderShape::Capsule},
                                                    {"Mesh", ColliderShape::Mesh}});
  reg::enumeration<NavArea>("NavArea", {{"None", NavArea::None}, {"Walkable", NavArea::Walkable}, {"Obstacle", NavArea::Obstacle}});
  // Single flags first: a saved body lists them one by one; the two groups read as all three axes.
  reg::enumeration<Body::Constraint>("BodyConstraint", {{"FreezePositionX", Body::FreezePositionX},
                                                        {"FreezePositionY", Body::FreezePositionY},
                                                        {"FreezePositionZ", Body::FreezePositionZ},
                                                        {"FreezeRotationX", Body::FreezeRotationX},
                                                        {"FreezeRotationY", Body::FreezeRotationY},
                                                        {"FreezeRotationZ", Body::FreezeRotationZ},
                                                        {"FreezePosition", Body::FreezePosition},
                                                        {"FreezeRotation", Body::FreezeRotation}});

  auto collider = reg::type<Collider>("Collider", "collision shape of an object; a trigger reports overlaps");
  colliderFields(collider);

  // A mover offers the same fields as a plain collider, but the world reads some of them
  // differently: syncCollider ignores isTrigger on a mover, and colliderPose does not turn it with
  // its object.
  auto mover = reg::type<CharacterMover>("CharacterMover", "capsule moved by code that slides along what it touches");
  colliderFields(mover);
  mover.field("skinWidth", &CharacterMover::skinWidth, "gap kept between the capsule and what it touches");

  // Constraints go through a property because the body stores a bit mask while the data shows a
  // list of flags. A mass under 0.0001 is stored as given and only raised when the rigid body is
  // built.
  reg::type<Body>("Body", "simulated rigid body; needs a collider on the same object")
      .field("mass", &Body::mass, "mass in kilograms")
      .field("useGravity", &Body::useGravity, "falls under gravity")
      .field("isKinematic", &Body::isKinematic, "moved by code only, pushes others")
      .property("constraints", constraintList, setConstraintList,
                "frozen axes: FreezePositionX/Y/Z, FreezeRotationX/Y/Z, FreezePosition, FreezeRotation");
}

}  // namespace tl
