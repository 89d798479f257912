/*
 * Times whole engine steps over a scene of small character hierarchies, each with its own
 * animation controller. The graph and clip set are loaded once, before timing, and shared by every
 * controller. Each timed pass first feeds all controllers the same new speed, then steps the
 * engine once, so the result covers both the parameter writes and the frame.
 */
#include <benchmark/benchmark.h>

#include "platform/animation/AnimationController.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace {

// Frames of a crowd of characters in the locomotion blend (five clips blended per character).
void AnimationFramesOfACrowd(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string content = TURFLINE_CONTENT_DIR;
  auto graph = tl::loadAnimationGraph(content + "/animation/character.graph.json");
  auto clips = tl::loadAnimationSet(content + "/animation/character.clips.json");
  tl::Engine engine;
  std::vector<tl::AnimationController*> animators;
  engine.loadScene(tl::SceneEntry{"Bench", [&](tl::Scene& s) {
                                    for (int i = 0; i < count; ++i) {
                                      auto& root = s.createObject("Unit");
                                      auto& body = s.createObject("Body", &root);
                                      for (const char* p : {"Head", "ArmL", "ArmR"}) s.createObject(p, &body);
                                      for (const char* p : {"LegL", "LegR"}) s.createObject(p, &root);
                                      auto& a = root.addComponent<tl::AnimationController>();
                                      a.graph = graph;
                                      a.animations = clips;
                                      animators.push_back(&a);
                                    }
                                  }});
  // This untimed step comes before the controllers are touched, because `animators` is filled only
  // when the scene's build callback runs.
  engine.step(1.0f / 60.0f);
  for (auto* a : animators) a->setGraph(graph);
  int frame = 0;
  for (auto _ : state) {
    // The speed ramps from 0 to 59/60 over 60 frames and then drops back to 0, so the blend input
    // keeps changing; frame 90 gives 30/60 = 0.5.
    float vz = static_cast<float>(frame++ % 60) / 60.0f;
    for (auto* a : animators) a->setFloat("VelocityZ", vz, 0.1f, 1.0f / 60.0f);
    engine.step(1.0f / 60.0f);
  }
}
BENCHMARK(AnimationFramesOfACrowd)->Arg(10)->Arg(100);

}  // namespace
