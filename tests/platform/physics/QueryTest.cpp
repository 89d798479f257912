/*
 * Places colliders in small scenes and asks PhysicsWorld which of them a sphere overlaps or a ray
 * hits. Masks are built by shifting 1 by a layer index, and results are mostly compared as object
 * names, so a failure reads as a list of who was found. Scenes are built inside loadAndStep;
 * several tests then move or change objects and query again without another frame, because queries
 * must see the present state. The last test checks the world's answers against a plain distance
 * test over a growing crowd.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "PhysicsTestSupport.h"

using namespace physics_support;
using testing_support::loadAndStep;
using tl::Engine;
using tl::PhysicsWorld;
using tl::QueryTriggers;

namespace {

// Keeps the order of the query's result, so comparing the names also checks the order.
std::vector<std::string> names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (Collider* c : colliders) out.push_back(c->gameObject().name());
  return out;
}

// Two players and two enemies around the origin, created in an order unlike their distances,
// and a trigger area on the enemy layer.
struct Skirmish {
  // Layer indices, not masks. They must be set before build, which hands them to the objects; with
  // both left at 0 the two sides would share a layer.
  int player = 0, enemy = 0;
  void build(Scene& s) {
    // The farther enemy is created before the nearer one, so a result sorted by distance would
    // differ from one in creation order.
    sphere(place(s, "FarEnemy", {4, 0, 0}, enemy), 0.5f);
    sphere(place(s, "NearPlayer", {1, 0, 0}, player), 0.5f);
    sphere(place(s, "NearEnemy", {0, 0, 2}, enemy), 0.5f);
    sphere(place(s, "FarPlayer", {0, 0, -4}, player), 0.5f);
    box(place(s, "EnemyZone", {-2, 0, 0}, enemy), {1, 1, 1}, true);
    // Exactly touching a sphere of radius 6 at the origin would not be an overlap; this one is
    // 0.01 beyond it.
    sphere(place(s, "JustOutside", {0, 6.51f, 0}, enemy), 0.5f);
  }
};

TEST(Queries, SphereOverlapFiltersByMaskAndReturnsAscendingCreationOrder) {
  Engine engine;
  Skirmish scene{engine.layers().index("PlayerLayer"), engine.layers().index("EnemyLayer")};
  loadAndStep(engine, [&](Scene& s) { scene.build(s); });
  PhysicsWorld& physics = world(engine);
  // A mask has one bit for each layer, and combining the two with | selects both sides.
  const uint32_t enemies = 1u << scene.enemy, players = 1u << scene.player;

  struct Case {
    uint32_t mask;
    QueryTriggers triggers;
    std::vector<std::string> expected;
  };
  // The radius of 6 reaches everything but JustOutside, so mask and trigger setting alone decide
  // each row. An empty mask must find nothing, not fall back to every layer.
  const std::vector<Case> cases = {
      {enemies, QueryTriggers::Include, {"FarEnemy", "NearEnemy", "EnemyZone"}},
      {enemies, QueryTriggers::Ignore, {"FarEnemy", "NearEnemy"}},
      {players, QueryTriggers::Include, {"NearPlayer", "FarPlayer"}},
      {enemies | players, QueryTriggers::Ignore, {"FarEnemy", "NearPlayer", "NearEnemy", "FarPlayer"}},
      {0, QueryTriggers::Include, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names(physics.overlapSphere({0, 0, 0}, 6.0f, c.mask, c.triggers)), c.expected);
    // checkSphere must agree with overlapSphere for the same arguments: true exactly when the list
    // is not empty.
    EXPECT_EQ(physics.checkSphere({0, 0, 0}, 6.0f, c.mask, c.triggers), !c.expected.empty());
  }
  // NearPlayer's surface begins 0.5 from the origin. The next nearest, the zone's face and
  // NearEnemy, begin at 1.5 and are out of reach at 1.2.
  EXPECT_EQ(names(physics.overlapSphere({0, 0, 0}, 1.2f, enemies | players)), (std::vector<std::string>{"NearPlayer"}));
  // No collider contains the origin, so a sphere without size has nothing to find there.
  EXPECT_TRUE(physics.overlapSphere({0, 0, 0}, 0.0f).empty());
}

// A fighter that looks for the nearest enemy in its sight every frame, as the game's fighters do.
class Sentry : public tl::Component {
 public:
  // Measured to the surface of a collider: one of radius 0.5 is seen once its centre is nearer
  // than 3.5.
  float sightRange = 3;
  uint32_t whatIsEnemy = 0;
  bool enemyInSight = false;
  // Not owned, and worked out anew each frame; null when nobody is in sight.
  GameObject* target = nullptr;

 protected:
  void onFrame() override {
    auto& physics = engine().moduleOrAdd<PhysicsWorld>();
    const Vec3 me = gameObject().position();
    enemyInSight = physics.checkSphere(me, sightRange, whatIsEnemy);
    // Cleared before the search, so an enemy that has left is not kept from the frame before.
    target = nullptr;
    float best = 1e30f;
    for (Collider* c : physics.overlapSphere(me, sightRange, whatIsEnemy)) {
      // Squared distances order the same way as distances and need no square root: enemies at 2
      // and 3 compare as 4 and 9. With the strict comparison below, the earlier collider in the
      // list wins a tie.
      const float d = tl::math::sqrDistance(me, c->gameObject().position());
      if (d < best) best = d, target = &c->gameObject();
    }
  }
};

// Huge radii span more grid cells than an int counts; every collider is still found.
TEST(Queries, HugeSphereOverlapsFindWhatAWideOneFinds) {
  Engine engine;
  Skirmish scene{engine.layers().index("PlayerLayer"), engine.layers().index("EnemyLayer")};
  loadAndStep(engine, [&](Scene& s) { scene.build(s); });
  PhysicsWorld& physics = world(engine);
  // With no mask or trigger setting given, the defaults take in both layers and the trigger zone,
  // so the six objects are expected, JustOutside among them.
  const std::vector<std::string> wide = names(physics.overlapSphere({0, 0, 0}, 1e6f));
  ASSERT_EQ(wide.size(), 6u);
  // The square of 1e20 is 1e40, beyond the largest float of about 3.4e38, and 3e38 is itself close
  // to that limit. An infinite square or an overflowing cell index must not lose a collider.
  for (float radius : {1e10f, 1e20f, 3e38f}) EXPECT_EQ(names(physics.overlapSphere({0, 0, 0}, radius)), wide) << radius;
  // The centre lies about 1.4e9 from the objects, well within the radius, so large negative and
  // positive coordinates are tried too.
  EXPECT_EQ(names(physics.overlapSphere({1e9f, 0, -1e9f}, 1e10f)), wide);
}

TEST(Queries, FightersSeeEachOtherBySphereOverlapOnTheEnemyMask) {
  Engine engine;
  const int player = engine.layers().index("PlayerLayer");
  const int enemy = engine.layers().index("EnemyLayer");
  Sentry* sentry = nullptr;
  GameObject* raider = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    GameObject& guard = place(s, "Guard", {0, 0, 0}, player);
    sphere(guard, 0.5f);
    sentry = &guard.addComponent<Sentry>();
    sentry->whatIsEnemy = 1u << enemy;
    // The comrade stands well inside the sight range, so only the mask keeps it from becoming the
    // target.
    sphere(place(s, "Comrade", {1, 0, 0}, player), 0.5f);
    raider = &place(s, "Raider", {10, 0, 0}, enemy);
    sphere(*raider, 0.5f);
    // The walker sets positions directly, so the raider passes through other colliders and is
    // never stopped by the guard.
    raider->addComponent<Walker>(Vec3(-0.1f, 0, 0));
  });
  // Ten short frames bring the raider at most about a unit closer, still far outside 3.5.
  engine.run(10);
  EXPECT_FALSE(sentry->enemyInSight);
  EXPECT_EQ(sentry->target, nullptr) << "a comrade is never a target";
  // 10 - 0.1 n < 3.5 once more than 65 steps have gone by.
  engine.run(120, 0.02f);
  // By now the raider has walked past the guard to somewhere between x = -2 and about -3, still
  // within 3.5 on the far side. A much longer run would carry it out of sight again.
  EXPECT_TRUE(sentry->enemyInSight);
  EXPECT_EQ(sentry->target, raider);
}

// Three fighters in a row along +Z, a player in between, and a trigger area in front.
TEST(Queries, RayCastsHitEveryFighterInARowOrTheNearestOne) {
  Engine engine;
  const int player = engine.layers().index("PlayerLayer");
  const int enemy = engine.layers().index("EnemyLayer");
  loadAndStep(engine, [&](Scene& s) {
    // The boxes are 1 deep and centred at z = 5, 10 and 15, so a ray along +Z enters them at 4.5,
    // 9.5 and 14.5.
    for (int i = 1; i <= 3; ++i) box(place(s, "Enemy" + std::to_string(i), {0, 0, 5.0f * i}, enemy), {1, 2, 1});
    box(place(s, "Ally", {0, 0, 7}, player), {1, 2, 1});
    box(place(s, "Gate", {0, 0, 2}, enemy), {4, 4, 0.2f}, true);
  });
  PhysicsWorld& physics = world(engine);
  const uint32_t enemies = 1u << enemy;

  // The mask leaves out the ally at 7, and ignoring triggers leaves out the gate at 2.
  auto hits = physics.raycastAll({0, 0, 0}, {0, 0, 1}, 100, enemies, QueryTriggers::Ignore);
  ASSERT_EQ(hits.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(hits[i].collider->gameObject().name(), "Enemy" + std::to_string(i + 1));
    EXPECT_NEAR(hits[i].point.z, 5.0f * (i + 1) - 0.5f, 1e-3);
    // The ray starts at the origin with a direction of length 1, so the distance equals the z of
    // the point hit.
    EXPECT_NEAR(hits[i].distance, 5.0f * (i + 1) - 0.5f, 1e-3);
  }
  EXPECT_EQ(physics.raycastAll({0, 0, 0}, {0, 0, 1}, 100, enemies).size(), 4u) << "the gate counts by default";
  // A reach of 12 takes in the faces at 4.5 and 9.5 but not the one at 14.5.
  EXPECT_EQ(physics.raycastAll({0, 0, 0}, {0, 0, 1}, 12, enemies, QueryTriggers::Ignore).size(), 2u);

  auto nearest = physics.raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(nearest);
  // With the defaults a trigger can be the nearest hit: the gate's face is at 1.9, ahead of
  // Enemy1.
  EXPECT_EQ(nearest->collider->gameObject().name(), "Gate");
  // Length and mask repeat unlimited reach and all layers only to get to the last argument. The
  // ally is now eligible, but its face at 6.5 is behind Enemy1's at 4.5.
  nearest = physics.raycast({0, 0, 0}, {0, 0, 1}, PhysicsWorld::kUnlimited, PhysicsWorld::kAllLayers, QueryTriggers::Ignore);
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->collider->gameObject().name(), "Enemy1");
  // The normal points back against the ray, out of the face that was hit.
  EXPECT_NEAR(nearest->normal.z, -1.0f, 1e-3);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, -1}));
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 0})) << "no direction, no ray";
  // The reach of 4 ends half a unit before the first box.
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 4, enemies, QueryTriggers::Ignore));
}

TEST(Queries, SeeObjectsWhereGameCodeJustPutThemOnTheirNewLayerAndSkipDisabledColliders) {
  Engine engine;
  GameObject* mover = nullptr;
  Collider* other = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    mover = &place(s, "Moved", {0, 0, 0});
    sphere(*mover, 0.5f);
    other = &sphere(place(s, "Other", {20, 0, 0}), 0.5f);
  });
  PhysicsWorld& physics = world(engine);
  // No step runs between this move and the queries, so they must use the object's present
  // position, and the old place must be empty at once.
  mover->setPosition({10, 0, 0});
  EXPECT_EQ(names(physics.overlapSphere({10, 0, 0}, 1)), (std::vector<std::string>{"Moved"}));
  EXPECT_TRUE(physics.overlapSphere({0, 0, 0}, 1).empty());
  // Disabling takes effect without a step as well; the object itself stays where it was.
  other->setEnabled(false);
  EXPECT_TRUE(physics.overlapSphere({20, 0, 0}, 1).empty());
  // A fighter taken out of sight by a layer change is out of sight in the same frame.
  const uint32_t deadLayerMask = 1u << 20;
  EXPECT_TRUE(physics.overlapSphere({10, 0, 0}, 1, deadLayerMask).empty());
  mover->setLayer(20);
  EXPECT_EQ(physics.overlapSphere({10, 0, 0}, 1, deadLayerMask).size(), 1u);
  // The inverted mask selects each layer but 20, so the object must be gone from there, not merely
  // added to its new layer.
  EXPECT_TRUE(physics.overlapSphere({10, 0, 0}, 1, ~deadLayerMask).empty());
}

TEST(Queries, ShapesFollowCentreScaleAndRotation) {
  Engine engine;
  Collider *capsule = nullptr, *mesh = nullptr, *offsetBox = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    GameObject& lying = place(s, "Lying", {0, 0, 0});
    lying.setEuler({0, 0, 90});  // its Y axis now lies along X
    capsule = &lying.addComponent<Collider>();
    capsule->shape = ColliderShape::Capsule;
    capsule->radius = 0.5f;
    // The height includes the round ends: lying down, the capsule reaches from x = -2 to 2, with
    // 0.5 of radius around its axis.
    capsule->height = 4;
    GameObject& ground = place(s, "Ground", {0, -10, 0});
    // The mesh corners lie at 5 and the scale of 2 takes them to 10, so the points at x = 8 and z
    // = 8 below are over the ground only if the scale is applied.
    ground.setLocalScale({2, 1, 2});
    mesh = &ground.addComponent<Collider>();
    mesh->shape = ColliderShape::Mesh;
    mesh->meshVertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Two triangles share a diagonal of the square. Both are wound so that their normals point up,
    // towards the ray that comes from above.
    mesh->meshIndices = {0, 2, 1, 0, 3, 2};
    GameObject& crate = place(s, "Crate", {0, 0, 20});
    offsetBox = &box(crate, {1, 1, 1});
    // An offset from the object's own position: the box is centred at (0, 3, 20), and nothing is
    // left at the crate's origin.
    offsetBox->center = {0, 3, 0};
  });
  PhysicsWorld& physics = world(engine);
  EXPECT_EQ(names(physics.overlapSphere({1.8f, 0, 0}, 0.1f)), (std::vector<std::string>{"Lying"}));
  // Upright, the capsule would reach y = 2 and be found here; turned, it ends at y = 0.5.
  EXPECT_TRUE(physics.overlapSphere({0, 1.8f, 0}, 0.1f).empty());
  auto down = physics.raycast({8, 0, 8}, {0, -1, 0});
  ASSERT_TRUE(down) << "the ground is scaled to reach x = 10";
  EXPECT_EQ(down->collider, mesh);
  EXPECT_NEAR(down->point.y, -10, 1e-3);
  // The sphere's centre is 0.2 below the surface, within its radius of 0.5. At -10.6 the gap is
  // 0.6 and it no longer touches, so the ground is a thin sheet, not a solid.
  EXPECT_EQ(names(physics.overlapSphere({8, -10.2f, 8}, 0.5f)), (std::vector<std::string>{"Ground"}));
  EXPECT_TRUE(physics.overlapSphere({8, -10.6f, 8}, 0.5f).empty());
  EXPECT_EQ(names(physics.overlapSphere({0, 3, 20}, 0.2f)), (std::vector<std::string>{"Crate"}));
  EXPECT_TRUE(physics.overlapSphere({0, 0, 20}, 0.2f).empty());

  const tl::Bounds lyingBounds = capsule->worldBounds();
  EXPECT_NEAR(lyingBounds.min().x, -2, 1e-4);
  EXPECT_NEAR(lyingBounds.max().x, 2, 1e-4);
  // Extents are half sizes, so they are doubled to compare with the capsule's thickness of 2 * 0.5
  // = 1.
  EXPECT_NEAR(lyingBounds.extents.y * 2, 1, 1e-4);
  const tl::Bounds groundBounds = mesh->worldBounds();
  EXPECT_NEAR(groundBounds.extents.x * 2, 20, 1e-4);
  EXPECT_NEAR(offsetBox->worldBounds().center.y, 3, 1e-4);
}

TEST(Queries, AMeshWithBrokenIndicesIsLeftOutWithAnErrorNamingIt) {
  Engine engine;
  // Capture begins before the scene is loaded, so the error is caught whether it is logged while
  // loading or at the first query.
  tl::log::startCapture();
  loadAndStep(engine, [&](Scene& s) {
    auto& c = place(s, "Rock", {0, 0, 0}).addComponent<Collider>();
    c.shape = ColliderShape::Mesh;
    c.meshVertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Three vertices allow indices 0 to 2, so 7 points past the end.
    c.meshIndices = {0, 1, 7};
  });
  // The sphere would cover the triangle, so an empty result means the mesh was left out and not
  // just missed.
  EXPECT_TRUE(world(engine).overlapSphere({0, 0, 0}, 2).empty());
  EXPECT_TRUE(tl::log::capturedContains("Collider on Rock: field meshIndices"));
  // Ends the capture so that it does not run on into later tests.
  tl::log::stopCapture();
}

}  // namespace

namespace {

// Each shape must survive the way to its name and back, which fails if two shapes share a name or
// a name is known in one direction only.
TEST(Colliders, ShapeNamesRoundTripAndUnknownNamesAreRefused) {
  for (ColliderShape shape : {ColliderShape::Box, ColliderShape::Sphere, ColliderShape::Capsule, ColliderShape::Mesh})
    EXPECT_EQ(tl::shapeFromName(tl::shapeName(shape)), shape);
  EXPECT_EQ(tl::shapeFromName("Capsule"), ColliderShape::Capsule);
  // Names are matched with their case, so a lower-case spelling gives no shape instead of a guess.
  EXPECT_FALSE(tl::shapeFromName("capsule"));
  EXPECT_FALSE(tl::shapeFromName(""));
}

}  // namespace

namespace {

// Spheres spread over a ground far wider than a first grid, moved about, some sent far away: a
// query finds exactly the ones within reach, wherever they are and however the grid grew.
TEST(Queries, OverlapsStayExactAcrossAWideAndGrowingGround) {
  Engine engine;
  std::vector<GameObject*> balls;
  // A fixed seed repeats the same sequence on each run, so the round and query named in a failure
  // can be reached again.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> across(-600.0f, 600.0f);
  loadAndStep(engine, [&](Scene& s) {
    // Four balls close together at first, so the crowd starts on little ground and has to spread
    // from there.
    for (int i = 0; i < 4; ++i) balls.push_back(&place(s, "Ball", {static_cast<float>(i), 0, 0}));
    for (GameObject* b : balls) sphere(*b, 0.5f);
  });
  auto& physics = engine.moduleOrAdd<PhysicsWorld>();
  for (int round = 0; round < 40; ++round) {
    // One ball joins in each round while the scene is running, so the crowd grows from 4 to 44.
    GameObject& b = engine.scene().createObject("Ball");
    sphere(b, 0.5f);
    balls.push_back(&b);
    for (GameObject* o : balls) {
      // Mostly short moves, now and then across the level or to the far edge of the world.
      Vec3 p = o->position() + Vec3(across(rng) / 100.0f, 0, across(rng) / 100.0f);
      // A later choice replaces an earlier one: a short move shifts a ball by up to 6 on each
      // axis, this jump lands within 600 of the origin, and the next can reach 6,000,000 along x.
      if (rng() % 10 == 0) p = {across(rng), 0, across(rng)};
      if (rng() % 50 == 0) p = {across(rng) * 1e4f, 0, 0};
      o->setPosition(p);
    }
    steps(engine, 1);
    for (int q = 0; q < 10; ++q) {
      // The centre is at most 12 from some ball, so queries follow the crowd wherever it went and
      // seldom look at empty ground.
      const Vec3 centre = balls[rng() % balls.size()]->position() + Vec3(across(rng) / 50.0f, 0, 0);
      const float radius = 1.0f + static_cast<float>(rng() % 40);
      std::vector<Collider*> want;
      for (GameObject* o : balls)
        if (glm::length(o->position() - centre) < radius + 0.5f) want.push_back(o->getComponent<Collider>());
      std::vector<Collider*> got = physics.overlapSphere(centre, radius);
      // Both lists are sorted by address, as only membership matters here; the order of results
      // has its own test.
      std::sort(want.begin(), want.end());
      std::sort(got.begin(), got.end());
      // Stops at the first mismatch. The balls share one name, so the round and query numbers are
      // what identifies the case.
      ASSERT_EQ(got, want) << "round " << round << " query " << q;
    }
  }
}

}  // namespace
