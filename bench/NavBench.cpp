// The "fighters" scenario: two sides of fighters on a 120 x 120 ground, each physics step each
// fighter looks for the nearest enemy within 8 units and closes in on it, or else walks to its
// own random waypoint. One variant writes positions directly, the other walks crowd agents.
// Also the cost of building the navigation mesh of a large level.
#include <benchmark/benchmark.h>

#include <limits>
#include <vector>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavSurface.h"
#include "platform/navigation/NavWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace {

constexpr float kHalfGround = 60.0f;
constexpr float kSearchRadius = 8.0f;
constexpr float kCapsuleRadius = 0.4f;
constexpr float kSpeed = 3.5f;
constexpr float kStep = 0.02f;
constexpr int kSideLayer[2] = {8, 9};

// Each physics step a fighter runs one sphere overlap against the other side's layer and takes
// the nearest hit (strictly smaller squared distance keeps the earlier one on a tie).
class Fighter : public tl::Component {
 public:
  int side = 0;
  tl::NavAgent* agent = nullptr;  // walks with the crowd when set
  tl::Vec3 waypoint{0.0f};

 protected:
  void onStart() override {
    waypoint = randomPoint();
    physics_ = &engine().moduleOrAdd<tl::PhysicsWorld>();
  }
  void onPhysicsStep() override {
    tl::Vec3 here = transform().position();
    const tl::Collider* enemy = nullptr;
    float bestSq = std::numeric_limits<float>::infinity();
    for (tl::Collider* c : physics_->overlapSphere(here, kSearchRadius, 1u << kSideLayer[1 - side])) {
      float sq = tl::math::sqrDistance(here, c->transform().position());
      if (sq < bestSq) {
        bestSq = sq;
        enemy = c;
      }
    }
    tl::Vec3 target;
    if (enemy) {
      target = enemy->transform().position();
    } else {
      if (tl::math::sqrDistance(here, waypoint) < 1.0f) waypoint = randomPoint();
      target = waypoint;
    }
    if (agent) {
      agent->setDestination(target);
    } else {
      transform().setPosition(tl::math::moveTowards(here, target, kSpeed * kStep));
    }
  }

 private:
  tl::Vec3 randomPoint() {
    auto& r = engine().random();
    return tl::Vec3(r.range(-kHalfGround, kHalfGround), 0, r.range(-kHalfGround, kHalfGround));
  }
  tl::PhysicsWorld* physics_ = nullptr;
};

void runFighters(benchmark::State& state, bool crowd) {
  const int count = static_cast<int>(state.range(0));
  tl::Engine engine;
  engine.time().setFixedDeltaTime(kStep);
  engine.loadScene(tl::SceneEntry{"Fighters", [&](tl::Scene& s) {
                                    auto& ground = s.createObject("Ground");
                                    ground.addComponent<tl::NavSurface>().size = tl::Vec3(120, 0, 120);
                                    auto& r = engine.random();
                                    for (int i = 0; i < count; ++i) {
                                      auto& o = s.createObject("Fighter");
                                      o.setPosition(tl::Vec3(r.range(-kHalfGround, kHalfGround), 0,
                                                             r.range(-kHalfGround, kHalfGround)));
                                      auto& f = o.addComponent<Fighter>();
                                      f.side = i % 2;
                                      auto& body = o.addComponent<tl::Collider>();
                                      body.shape = tl::ColliderShape::Capsule;
                                      body.radius = kCapsuleRadius;
                                      body.center = tl::Vec3(0, 1, 0);
                                      o.setLayer(kSideLayer[f.side]);
                                      if (crowd) {
                                        f.agent = &o.addComponent<tl::NavAgent>();
                                        f.agent->radius = kCapsuleRadius;
                                        f.agent->speed = kSpeed;
                                      }
                                    }
                                  }});
  engine.step(kStep);
  engine.run(50, kStep);  // everyone is under way
  for (auto _ : state) engine.step(kStep);
  state.SetItemsProcessed(state.iterations() * count);
}

// Cost of one physics step (one frame of 0.02 s) with positions written directly.
void BM_FightersDirect(benchmark::State& state) { runFighters(state, false); }
BENCHMARK(BM_FightersDirect)->Arg(250)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same with every fighter walking as a crowd agent.
void BM_FightersCrowd(benchmark::State& state) { runFighters(state, true); }
BENCHMARK(BM_FightersCrowd)->Arg(250)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A level-sized mesh: a 120 x 120 ground with 80 buildings, raised yards and ramps.
tl::NavGeometry largeLevel() {
  tl::NavGeometry g;
  g.addPlane(tl::Vec3(0), tl::Vec2(120, 120), tl::math::identity());
  tl::Random r(7);
  for (int i = 0; i < 80; ++i) {
    tl::Vec3 c(r.range(-55.0f, 55.0f), 2.0f, r.range(-55.0f, 55.0f));
    g.addObstacleBox({c, tl::Vec3(r.range(1.0f, 4.0f), 2.0f, r.range(1.0f, 4.0f)), r.range(0.0f, 90.0f)});
  }
  for (int i = 0; i < 12; ++i) {
    tl::Vec3 c(r.range(-50.0f, 50.0f), 0.25f, r.range(-50.0f, 50.0f));
    g.addBox(c, tl::Vec3(4, 0.25f, 4), tl::math::identity());
    g.addBox(c + tl::Vec3(5.5f, -0.1f, 0), tl::Vec3(1.5f, 0.05f, 1.5f), tl::math::angleAxis(-10, tl::math::kForward));
  }
  return g;
}

void BM_NavMeshBuildLargeLevel(benchmark::State& state) {
  tl::NavGeometry geometry = largeLevel();
  tl::NavBuildSettings settings;
  for (auto _ : state) {
    auto mesh = tl::buildNavMesh(geometry, settings);
    if (!mesh) state.SkipWithError("the mesh was not built");
    benchmark::DoNotOptimize(mesh.get());
  }
}
BENCHMARK(BM_NavMeshBuildLargeLevel)->Unit(benchmark::kMillisecond);

}  // namespace
