/*
 * Measures two framework costs: delivering one signal to many subscribers on a bare bus, and
 * loading a scene full of injected components. The first hands the bus a member function of each
 * listener and fires one record per iteration. The second loads a fresh scene each iteration, with
 * the services in one object and the clients in objects of their own, then steps one frame inside
 * the timed loop. Client's static table connects it to the framework, naming the field to inject
 * and the handler to subscribe.
 */
#include <benchmark/benchmark.h>

#include "framework/MonoDI.h"
#include "framework/SceneProgression.h"
#include "framework/SignalBus.h"
#include "platform/scene/Engine.h"
#include "services/AnalyticsHandler.h"

namespace {

struct Tick : game::ISignal {
  int frame = 0;
  float values[8] = {};
};

struct Listener {
  long heard = 0;
  void OnTick(Tick t) { heard += t.frame; }
};

// One record delivered to many handlers (a copy each).
void BM_SignalFire(benchmark::State& state) {
  // Sized once and not grown afterwards, because the bus is given the address of each element and
  // a reallocation would move them.
  std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
  game::SignalBus bus;
  for (auto& l : listeners) bus.Sub(&l, &Listener::OnTick);
  Tick t;
  for (auto _ : state) {
    ++t.frame;
    bus.Fire(t);
  }
  benchmark::DoNotOptimize(listeners.front().heard);
  // An item is one delivery, so a fire to 16 listeners counts as 16.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SignalFire)->Arg(16)->Arg(1000);

class Client final : public game::InjectedMono {
 public:
  static const game::InjectionClass& injectionTable() {
    // Built on the first call and shared by all clients; it links to the base class's table by
    // address.
    static const game::InjectionClass table = game::InjectionClass("Client", &InjectedMono::injectionTable())
                                                  .in("_analytics", &Client::analytics)
                                                  .sub("OnTick", &Client::OnTick);
    return table;
  }
  const game::InjectionClass& injectionClass() const override { return injectionTable(); }
  void OnTick(Tick) {}
  tl::Ref<game::AnalyticsHandler> analytics;
};

// Loading a scene whose injected components all register, subscribe and get their start hooks.
void BM_LoadInjectedScene(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  tl::Engine engine;
  for (auto _ : state) {
    engine.loadScene(tl::SceneEntry{"Bench", [count](tl::Scene& s) {
                                      auto& sys = s.createObject("Systems");
                                      sys.addComponent<game::MonoDI>();
                                      sys.addComponent<game::SceneProgression>();
                                      sys.addComponent<game::AnalyticsHandler>();
                                      for (int i = 0; i < count; ++i) s.createObject("C").addComponent<Client>();
                                    }});
    engine.step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadInjectedScene)->Arg(500);

}  // namespace
