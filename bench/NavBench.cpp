// The "fighters" scenario: two sides of fighters on a 120 x 120 ground, each physics step each
// fighter looks for the nearest enemy within 8 units and closes in on it, or else walks to its
// own random waypoint. One variant writes positions directly, the other walks crowd agents.
// Also the cost of building the navigation mesh of a large level.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavSurface.h"
#include "platform/navigation/NavWorld.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace {

constexpr float kHalfGround = 60.0f;
constexpr float kSearchRadius = 8.0f;
constexpr float kCapsuleRadius = 0.4f;
constexpr float kSpeed = 3.5f;
constexpr float kStep = 0.02f;
constexpr int kSideLayer[2] = {8, 9};

class Fighter;

// Sphere overlaps against fighter capsules, on a uniform grid rebuilt once per physics step.
class FighterGrid {
 public:
  std::vector<Fighter*> fighters;

  void refresh(int64_t stamp);
  // The nearest fighter on `layer` whose capsule touches the sphere; nullptr when none.
  Fighter* nearest(const tl::Vec3& center, float radius, int layer) const;

 private:
  static constexpr float kCell = kSearchRadius + kCapsuleRadius;
  static constexpr int kCells = static_cast<int>(2 * kHalfGround / kCell) + 2;
  struct Entry {
    tl::Vec3 position;
    int layer;
    Fighter* fighter;
  };
  static int cellOf(float v) {
    int c = static_cast<int>((v + kHalfGround) / kCell);
    return c < 0 ? 0 : (c >= kCells ? kCells - 1 : c);
  }
  std::vector<std::vector<Entry>> cells_ = std::vector<std::vector<Entry>>(kCells * kCells);
  int64_t stamp_ = -1;
};

class Fighter : public tl::Component {
 public:
  FighterGrid* grid = nullptr;
  int side = 0;
  tl::NavAgent* agent = nullptr;  // walks with the crowd when set
  tl::Vec3 waypoint{0.0f};

 protected:
  void onStart() override { waypoint = randomPoint(); }
  void onPhysicsStep() override {
    grid->refresh(engine().time().frameCount());
    tl::Vec3 here = transform().position();
    Fighter* enemy = grid->nearest(here, kSearchRadius, kSideLayer[1 - side]);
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
};

void FighterGrid::refresh(int64_t stamp) {
  if (stamp == stamp_) return;
  stamp_ = stamp;
  for (auto& c : cells_) c.clear();
  for (Fighter* f : fighters) {
    tl::Vec3 p = f->transform().position();
    cells_[static_cast<size_t>(cellOf(p.z) * kCells + cellOf(p.x))].push_back({p, f->gameObject().layer(), f});
  }
}

Fighter* FighterGrid::nearest(const tl::Vec3& center, float radius, int layer) const {
  const float reach = radius + kCapsuleRadius;
  Fighter* best = nullptr;
  float bestSq = reach * reach;
  for (int z = cellOf(center.z - reach); z <= cellOf(center.z + reach); ++z)
    for (int x = cellOf(center.x - reach); x <= cellOf(center.x + reach); ++x)
      for (const Entry& e : cells_[static_cast<size_t>(z * kCells + x)]) {
        if (e.layer != layer) continue;
        float dx = e.position.x - center.x, dz = e.position.z - center.z;
        float sq = dx * dx + dz * dz;
        if (sq < bestSq || (!best && sq <= bestSq)) {
          best = e.fighter;
          bestSq = sq;
        }
      }
  return best;
}

void runFighters(benchmark::State& state, bool crowd) {
  const int count = static_cast<int>(state.range(0));
  FighterGrid grid;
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
                                      f.grid = &grid;
                                      o.setLayer(kSideLayer[f.side]);
                                      if (crowd) {
                                        f.agent = &o.addComponent<tl::NavAgent>();
                                        f.agent->radius = kCapsuleRadius;
                                        f.agent->speed = kSpeed;
                                      }
                                      grid.fighters.push_back(&f);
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
