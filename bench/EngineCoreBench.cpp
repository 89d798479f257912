// The engine's own bookkeeping, piece by piece: world transforms down a deep chain, a frame of
// many components of which few have per-frame hooks, a fixed step with trigger areas full of
// colliders, and whole shipped levels played headless by the built-in player.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/HeadlessRunner.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace {

using tl::Engine;
using tl::GameObject;
using tl::Scene;
using tl::Vec3;

// A chain of `depth` objects, each turned, scaled and offset from its parent.
GameObject& buildChain(Scene& s, int depth) {
  GameObject* o = &s.createObject("Link0");
  for (int i = 1; i < depth; ++i) {
    GameObject& next = s.createObject("Link" + std::to_string(i), o);
    next.setLocalPosition({0.5f, 0.1f, 1.0f});
    next.setLocalEuler({0, 7.0f, 0});
    next.setLocalScale(Vec3(1.01f));
    o = &next;
  }
  return *o;
}

// Reads of the world position, rotation and forward of the deepest object of a still chain (what
// a renderer's bounds and a billboard ask for every frame).
void BM_DeepChainWorldReads(benchmark::State& state) {
  Engine engine;
  GameObject* leaf = nullptr;
  const int depth = static_cast<int>(state.range(0));
  engine.loadScene(tl::SceneEntry{"Chain", [&](Scene& s) { leaf = &buildChain(s, depth); }});
  engine.step(0.0f);
  for (auto _ : state) {
    benchmark::DoNotOptimize(leaf->position());
    benchmark::DoNotOptimize(leaf->rotation());
    benchmark::DoNotOptimize(leaf->forward());
  }
}
BENCHMARK(BM_DeepChainWorldReads)->Arg(4)->Arg(16)->Arg(64);

// The root of the chain moves, then the deepest object is read: every read follows a change.
void BM_DeepChainMoveThenRead(benchmark::State& state) {
  Engine engine;
  GameObject* leaf = nullptr;
  GameObject* root = nullptr;
  const int depth = static_cast<int>(state.range(0));
  engine.loadScene(tl::SceneEntry{"Chain", [&](Scene& s) {
                                    leaf = &buildChain(s, depth);
                                    root = s.roots().front();
                                  }});
  engine.step(0.0f);
  float x = 0;
  for (auto _ : state) {
    root->setLocalPosition({x += 0.01f, 0, 0});
    benchmark::DoNotOptimize(leaf->position());
  }
}
BENCHMARK(BM_DeepChainMoveThenRead)->Arg(4)->Arg(16)->Arg(64);

struct Idle : tl::Component {
  float value = 0;
};
struct Ticker : tl::Component {
  float angle = 0;
  void onFrame() override { angle += engine().time().deltaTime() * 90.0f; }
};

// A frame of N components on objects three deep, one in 16 with a per-frame hook, the others
// with no hook at all (the shape of a shipped level: most components are data and trigger
// receivers).
void BM_FrameFewHooks(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine engine;
  engine.loadScene(tl::SceneEntry{"Few", [count](Scene& s) {
                                    for (int i = 0; i < count; ++i) {
                                      GameObject& top = s.createObject("Top");
                                      GameObject& mid = s.createObject("Mid", &top);
                                      GameObject& leaf = s.createObject("Leaf", &mid);
                                      if (i % 16 == 0) leaf.addComponent<Ticker>();
                                      else leaf.addComponent<Idle>();
                                    }
                                  }});
  engine.step(1.0f / 60.0f);
  for (auto _ : state) engine.step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameFewHooks)->Arg(1000)->Arg(10000);

class Walker : public tl::Component {
 public:
  Vec3 stepMove{0.0f};

 protected:
  void onPhysicsStep() override {
    Vec3 p = gameObject().position() + stepMove;
    if (p.x > 30 || p.x < -30) stepMove = -stepMove;
    gameObject().setPosition(p);
  }
};

class Counter : public tl::Component {
 public:
  long stays = 0;
  void onTriggerStay(tl::Collider&) override { ++stays; }
};

// One fixed step of N walking colliders among 40 trigger areas (capture circles, pay zones) that
// each hold several of them: pairs stay, enter and leave every step.
void BM_TriggerStep(benchmark::State& state) {
  const int walkers = static_cast<int>(state.range(0));
  Engine engine;
  engine.loadScene(tl::SceneEntry{"Triggers", [walkers](Scene& s) {
                                    for (int i = 0; i < walkers; ++i) {
                                      GameObject& o = s.createObject("Walker");
                                      o.setPosition({static_cast<float>(i * 7 % 60) - 30, 0,
                                                     static_cast<float>(i * 13 % 60) - 30});
                                      auto& c = o.addComponent<tl::Collider>();
                                      c.shape = tl::ColliderShape::Capsule;
                                      c.radius = 0.4f;
                                      o.addComponent<Walker>().stepMove = {i % 3 ? 0.05f : -0.05f, 0, 0};
                                    }
                                    for (int i = 0; i < 40; ++i) {
                                      GameObject& o = s.createObject("Area");
                                      o.setPosition({static_cast<float>(i * 17 % 56) - 28, 0,
                                                     static_cast<float>(i * 29 % 56) - 28});
                                      auto& c = o.addComponent<tl::Collider>();
                                      c.shape = tl::ColliderShape::Sphere;
                                      c.radius = 4.0f;
                                      c.isTrigger = true;
                                      o.addComponent<Counter>();
                                    }
                                  }});
  engine.step(0.02f);
  for (auto _ : state) engine.step(0.02f);
  state.SetItemsProcessed(state.iterations() * walkers);
}
BENCHMARK(BM_TriggerStep)->Arg(100)->Arg(400);

// A shipped level played to its end by the built-in player (seed 1), headless, as the tests and
// CI run it. "realtime_factor" is game time over wall time.
void BM_HeadlessAutoplayLevel(benchmark::State& state) {
  game::RunOptions options;
  options.level = static_cast<int>(state.range(0));
  options.autoplay = true;
  options.seed = 1;
  options.contentDir = TURFLINE_CONTENT_DIR;
  double gameTime = 0, wall = 0;
  for (auto _ : state) {
    // A fresh save every time, as a first play of the level.
    std::string dir = (std::filesystem::temp_directory_path() / "turfline-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
      state.SkipWithError("no temporary directory");
      return;
    }
    options.dataDir = dir;
    const auto start = std::chrono::steady_clock::now();
    game::RunSummary summary = game::runHeadless(options);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameTime += summary.gameTime;
    std::filesystem::remove_all(dir);
    if (summary.outcome != "won") state.SkipWithError(("the level ended " + summary.outcome).c_str());
  }
  state.counters["realtime_factor"] = wall > 0 ? gameTime / wall : 0.0;
  state.counters["game_seconds"] = gameTime / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessAutoplayLevel)->Arg(1)->Arg(2)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
