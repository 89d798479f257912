// The "fighters" workload as it is measured on other engines, so that a step here compares with a
// step there: N fighters of two alternating sides at seeded random places in -55..55 on a
// 120 x 120 ground box, each an upright capsule (radius 0.4, 1.8 tall) centred 1 unit up. Every
// physics step (1/60 s) each fighter runs one sphere overlap of radius 8 against the other side's
// layer, at most 32 results, takes the nearest hit (strictly smaller squared distance) and moves
// 3.5 units a second toward it, or else toward its own waypoint, picking a new one within 1 unit.
// One benchmark iteration is one whole engine step; 600 are measured from the spawn.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kSpread = 55.0f;
constexpr float kSight = 8.0f;
constexpr float kSpeed = 3.5f;
constexpr size_t kMaxHits = 32;
constexpr int kSideLayer[2] = {8, 9};
constexpr int kGroundLayer = 10;
// The spawn: random streams differ between engines, so the seed is one whose hits per query lie
// near the middle of what other seeds give (seeds 1 to 7 spread them by about 10%).
constexpr uint64_t kSeed = 2;

struct Tally {
  int64_t queries = 0, hits = 0;
};

class PeerFighter : public tl::Component {
 public:
  int side = 0;
  float spread = kSpread;
  tl::Vec3 waypoint{0.0f};
  Tally* tally = nullptr;
  tl::PhysicsWorld* physics = nullptr;

 protected:
  void onPhysicsStep() override {
    const tl::Vec3 here = transform().position();
    std::array<tl::Collider*, kMaxHits> hits;
    const size_t found = physics->overlapSphere(here, kSight, std::span(hits), 1u << kSideLayer[1 - side]);
    tally->hits += static_cast<int64_t>(found);
    ++tally->queries;
    tl::Vec3 goal = waypoint;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < found; ++i) {
      const tl::Vec3 there = hits[i]->transform().position();
      const float sq = tl::math::sqrDistance(here, there);
      if (sq < best) {
        best = sq;
        goal = there;
      }
    }
    if (best == std::numeric_limits<float>::infinity() && tl::math::sqrDistance(here, goal) < 1.0f) {
      auto& r = engine().random();
      waypoint = tl::Vec3(r.range(-spread, spread), 1.0f, r.range(-spread, spread));
    }
    tl::Vec3 dir = goal - here;
    dir.y = 0;
    if (glm::dot(dir, dir) > 0.01f) transform().setPosition(here + glm::normalize(dir) * (kSpeed * kStep));
  }
};

// `spread`: the half width of the field fighters spawn and walk in (the ground box is that plus 5).
void runFighters(benchmark::State& state, int count, float spread) {
  tl::Engine engine;
  engine.random().reseed(kSeed);
  engine.time().setFixedDeltaTime(kStep);
  auto& layers = engine.layers();
  for (int a : kSideLayer) {
    for (int b : kSideLayer) layers.setCollides(a, b, false);
    layers.setCollides(a, kGroundLayer, true);
  }
  Tally tally;
  engine.loadScene(tl::SceneEntry{"PeerFighters", [&](tl::Scene& s) {
                                    auto& ground = s.createObject("Ground");
                                    ground.setPosition({0, -0.5f, 0});
                                    ground.setLayer(kGroundLayer);
                                    ground.addComponent<tl::Collider>().size = tl::Vec3(2 * (spread + 5), 1, 2 * (spread + 5));
                                    auto& physics = engine.moduleOrAdd<tl::PhysicsWorld>();
                                    auto& r = engine.random();
                                    for (int i = 0; i < count; ++i) {
                                      auto& o = s.createObject("Fighter");
                                      const float x = r.range(-spread, spread), z = r.range(-spread, spread);
                                      o.setPosition({x, 1.0f, z});
                                      auto& f = o.addComponent<PeerFighter>();
                                      f.side = i % 2;
                                      f.spread = spread;
                                      f.tally = &tally;
                                      f.physics = &physics;
                                      const float wx = r.range(-spread, spread), wz = r.range(-spread, spread);
                                      f.waypoint = tl::Vec3(wx, 1.0f, wz);
                                      o.setLayer(kSideLayer[f.side]);
                                      auto& body = o.addComponent<tl::Collider>();
                                      body.shape = tl::ColliderShape::Capsule;
                                      body.radius = 0.4f;
                                      body.height = 1.8f;
                                    }
                                  }});
  engine.step(0.0f);  // the scene is built; no physics step yet
  for (auto _ : state) engine.step(kStep);
  state.counters["hits_per_query"] =
      tally.queries ? static_cast<double>(tally.hits) / static_cast<double>(tally.queries) : 0.0;
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_FightersPeerWorkload(benchmark::State& state) {
  runFighters(state, static_cast<int>(state.range(0)), kSpread);
}
BENCHMARK(BM_FightersPeerWorkload)->Arg(250)->Arg(1000)->Arg(4000)->Iterations(600)->Unit(benchmark::kMillisecond);

// The same rules at the density of 1,000 fighters on the peer's field: the field grows with the
// square root of N, so the work per fighter is the same at every N and any growth of the cost
// per fighter is the engine's.
void BM_FightersDensity(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  runFighters(state, count, kSpread * std::sqrt(static_cast<float>(count) / 1000.0f));
}
BENCHMARK(BM_FightersDensity)->Arg(1000)->Arg(4000)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
