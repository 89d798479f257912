// The quick overlap answers agree with Bullet's own contact test wherever they give one.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "platform/physics/QuickContact.h"

namespace {

using tl::QueryShape;
using tl::QuickAnswer;

// The collision object holds only a bare pointer to the shape that the unique_ptr owns. Members go
// in reverse order, so the object is destroyed before its shape.
struct Shape {
  std::unique_ptr<btCollisionShape> bullet;
  QueryShape query;
  btCollisionObject object;
};

// Gives the same random dimensions to Bullet's shape and to the query, so the two describe one
// solid; any kind other than 0 or 1 becomes a box.
void make(Shape& s, int kind, std::mt19937& rng) {
  std::uniform_real_distribution<float> size(0.2f, 2.0f), place(-2.5f, 2.5f), turn(-3.2f, 3.2f);
  if (kind == 0) {
    s.query.kind = QueryShape::Kind::Sphere;
    s.query.radius = size(rng);
    s.bullet = std::make_unique<btSphereShape>(s.query.radius);
  } else if (kind == 1) {
    s.query.kind = QueryShape::Kind::Capsule;
    s.query.axis = 1;
    s.query.radius = size(rng) * 0.5f;
    s.query.halfLength = size(rng) * 0.5f;
    // Bullet's capsule stands along Y, matching axis 1, and takes the whole distance between its
    // cap centres: a halfLength of 0.5 becomes a height of 1.
    s.bullet = std::make_unique<btCapsuleShape>(s.query.radius, s.query.halfLength * 2);
  } else {
    s.query.kind = QueryShape::Kind::Box;
    s.query.halfExtents = btVector3(size(rng), size(rng), size(rng));
    s.bullet = std::make_unique<btBoxShape>(s.query.halfExtents);
  }
  s.object.setCollisionShape(s.bullet.get());
  btTransform t(btQuaternion(btVector3(0, 1, 0), turn(rng)) * btQuaternion(btVector3(1, 0, 0), turn(rng)),
                btVector3(place(rng), place(rng), place(rng)));
  s.object.setWorldTransform(t);
}

struct Touch : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                           int, int) override {
    // Only a negative distance is penetration; a point reported at exactly zero does not count as
    // touching.
    if (cp.getDistance() < 0) touching = true;
    return 0;
  }
  bool touching = false;
};

TEST(QuickContact, AgreesWithBulletWheneverItAnswers) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  std::mt19937 rng(11);
  int answered[3][3] = {};
  for (int i = 0; i < 6000; ++i) {
    // Nine steps in a row cover every ordered pair of kinds: i = 5 gives ka = 2 and kb = 1. Each
    // pair of kinds comes up 666 or 667 times in 6000.
    const int ka = i % 3, kb = (i / 3) % 3;
    Shape a, b;
    make(a, ka, rng);
    make(b, kb, rng);
    const QuickAnswer quick = tl::quickContact(a.object, a.query, b.object, b.query);
    if (quick == QuickAnswer::Unsure) continue;
    ++answered[ka][kb];
    Touch touch;
    world.contactPairTest(&a.object, &b.object, touch);
    ASSERT_EQ(quick == QuickAnswer::Touching, touch.touching) << "pair " << i << " of kinds " << ka << " and " << kb;
  }
  // Round shapes are answered both ways, boxes only when apart; two boxes never.
  EXPECT_GT(answered[0][0], 100);
  // Unsure answers skip the comparison, so without these floors a quick test that never answered
  // would pass.
  EXPECT_GT(answered[1][1], 100);
  EXPECT_GT(answered[0][2], 50);
  EXPECT_GT(answered[1][2], 50);
  EXPECT_EQ(answered[2][2], 0);
}

}  // namespace
