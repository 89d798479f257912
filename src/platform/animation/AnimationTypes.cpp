// Level data names for the animation controller, and its graph and clip files as assets.
#include "platform/animation/AnimationController.h"
#include "platform/data/Registry.h"
#include "platform/render/ModelFile.h"

namespace tl {

namespace {
// The size check must come first: for a name shorter than the tail the unsigned subtraction would
// wrap.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

void registerAnimationTypes() {
  // The loader's result is dropped, so this entry tells only whether loading the file throws.
  reg::assetKind({"animation graph", [](const std::string& rel) { return endsWith(rel, ".graph.json"); },
                  [](const std::string& file) { loadAnimationGraph(file); }});
  // Clips come from the engine's own clip files or from the animations of a model file.
  reg::assetKind({"animation clips",
                  [](const std::string& rel) {
                    // A search that starts at position 0 can match only there, so a model file
                    // counts only when its path begins with models/.
                    return endsWith(rel, ".clips.json") || (rel.rfind("models/", 0) == 0 && isModelFile(rel));
                  },
                  [](const std::string& file) { loadAnimationSet(file); }});

  reg::type<AnimationController>("AnimationController", "plays a state graph of clips on the object's parts")
      .asset(
          "graphFile", "animation graph", [](const AnimationController& a) { return a.graphFile; },
          [](AnimationController& a, const std::string& path, const std::string& file) {
            // The path as named in the data is kept apart from the file that is opened. An empty
            // file clears the graph.
            a.graphFile = path;
            a.setGraph(file.empty() ? nullptr : loadAnimationGraph(file));
          },
          [](const AnimationController& from, AnimationController& to) {
            // The copy shares the graph already loaded, so no file is read again and both objects
            // point to the same constant data.
            to.graphFile = from.graphFile;
            to.setGraph(from.graph);
          },
          "states and transitions (*.graph.json)")
      .asset(
          "animationsFile", "animation clips", [](const AnimationController& a) { return a.animationsFile; },
          [](AnimationController& a, const std::string& path, const std::string& file) {
            // An empty file leaves the controller without clips but does not touch its graph.
            a.animationsFile = path;
            a.setAnimations(file.empty() ? nullptr : loadAnimationSet(file));
          },
          [](const AnimationController& from, AnimationController& to) {
            // Clips are shared by pointer in the same way as the graph.
            to.animationsFile = from.animationsFile;
            to.setAnimations(from.animations);
          },
          "clips the states play (*.clips.json)")
      .field("speed", &AnimationController::speed, "playback speed of the whole controller")
      .op("ResetToDefault", &AnimationController::resetToDefault);
}

}  // namespace tl
