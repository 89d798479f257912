// Costs of the physics world in a battle-sized scene: sight queries of every fighter, and a
// fixed step with fighters walking through trigger areas.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace {

using tl::Collider;
using tl::ColliderShape;
using tl::Engine;
using tl::GameObject;
using tl::Scene;
using tl::Vec3;

// Keeps a fighter moving along x for as long as the benchmark runs, by turning it round at the
// field's edges.
class Wander : public tl::Component {
 public:
  Vec3 stepMove{0.0f};

 protected:
  void onPhysicsStep() override {
    Vec3 p = gameObject().position() + stepMove;
    // The position past the edge is still written and only the next move is reversed: from 39.98 a
    // move of 0.05 reaches 40.03, and the step after goes back to 39.98.
    if (p.x > 40 || p.x < -40) stepMove = -stepMove;
    gameObject().setPosition(p);
  }
};

// `fighters` spheres on two layers in a 80 x 80 field and `zones` trigger areas among them.
void buildBattle(Engine& engine, int fighters, int zones) {
  // The counts are copied into the builder but the engine is held by reference, so the engine must
  // outlive it.
  engine.loadScene(tl::SceneEntry{"Battle", [=, &engine](Scene& s) {
    const int player = engine.layers().index("PlayerLayer");
    const int enemy = engine.layers().index("EnemyLayer");
    for (int i = 0; i < fighters; ++i) {
      GameObject& o = s.createObject("Fighter" + std::to_string(i));
      // 7 and 13 share no factor with 80, so the first 80 fighters get different spots: number 1
      // stands at (-33, -27). The pattern then repeats, and number 80 starts where number 0 does.
      o.setPosition({static_cast<float>(i * 7 % 80) - 40, 0, static_cast<float>(i * 13 % 80) - 40});
      o.setLayer(i % 2 ? player : enemy);
      auto& c = o.addComponent<Collider>();
      c.shape = ColliderShape::Sphere;
      // Every third fighter, from number 0, walks towards negative x and the others towards
      // positive x.
      o.addComponent<Wander>().stepMove = {i % 3 ? 0.05f : -0.05f, 0, 0};
    }
    for (int i = 0; i < zones; ++i) {
      GameObject& o = s.createObject("Zone" + std::to_string(i));
      o.setPosition({static_cast<float>(i * 17 % 70) - 35, 0, static_cast<float>(i * 29 % 70) - 35});
      auto& c = o.addComponent<Collider>();
      c.size = {4, 2, 4};
      c.isTrigger = true;
    }
  }});
  engine.step(1.0f / 60.0f);
}

void SightQueriesOfEveryFighter(benchmark::State& state) {
  const int fighters = static_cast<int>(state.range(0));
  Engine engine;
  buildBattle(engine, fighters, 10);
  auto& physics = engine.moduleOrAdd<tl::PhysicsWorld>();
  // The query takes a bit mask of layers, not a layer index.
  const uint32_t enemies = 1u << engine.layers().index("EnemyLayer");
  std::vector<Vec3> eyes;
  // Zones have colliders too, so 50 fighters and 10 zones give 60 eyes; the item count below
  // therefore uses the list's size. The positions are copies and stay valid because nothing steps
  // during the measurement.
  for (Collider* c : engine.scene().findObjectsOfType<Collider>()) eyes.push_back(c->gameObject().position());
  for (auto _ : state) {
    size_t seen = 0;
    for (const Vec3& eye : eyes) seen += physics.overlapSphere(eye, 6.0f, enemies).size();
    benchmark::DoNotOptimize(seen);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(eyes.size()));
}
BENCHMARK(SightQueriesOfEveryFighter)->Arg(50)->Arg(200);

void FixedStepWithTriggerAreas(benchmark::State& state) {
  const int fighters = static_cast<int>(state.range(0));
  Engine engine;
  buildBattle(engine, fighters, 20);
  // The battle isn't rebuilt between iterations, so each step carries on from the positions the
  // last one left.
  for (auto _ : state) engine.step(0.02f);
}
BENCHMARK(FixedStepWithTriggerAreas)->Arg(50)->Arg(200);

}  // namespace
