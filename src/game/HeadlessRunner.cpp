#include "game/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "game/GameRegistration.h"
#include "game/RunDump.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/PrefsStore.h"
#include "services/OutsideServices.h"
#include "ui/UIManager.h"

namespace game {

std::string RunSummary::line() const {
  char buf[256];
  std::snprintf(buf, sizeof buf, "frames=%lld time=%.3f scene=%d name=%s", static_cast<long long>(frames), gameTime,
                buildIndex, sceneName.c_str());
  return buf;
}

void checkBuildIndex(const tl::Engine& engine, int level) {
  if (level == -1 || (level >= 0 && level < engine.sceneCount())) return;
  throw RunRequestError("--level " + std::to_string(level) + ": the build list has " +
                        std::to_string(engine.sceneCount()) + " scenes (build indices 0 to " +
                        std::to_string(engine.sceneCount() - 1) + ")");
}

RunSummary runHeadless(const RunOptions& options) {
  constexpr float kFrame = 1.0f / 60.0f;
  constexpr double kMaxFrames = std::numeric_limits<int32_t>::max();
  if (options.frames < 0) throw RunRequestError("the run length must not be negative");
  if (options.seconds && !(std::isfinite(*options.seconds) && *options.seconds >= 0 &&
                           *options.seconds / kFrame <= kMaxFrames))
    throw RunRequestError("--seconds must be a finite number of seconds from 0 to " +
                          std::to_string(static_cast<long long>(kMaxFrames * kFrame)));
  tl::EngineConfig config;
  config.seed = options.seed;
  tl::Engine engine(config);
  setUpEngine(engine, options.contentDir.empty() ? contentDir() : options.contentDir);
  if (options.dataDir) services::journal().setDirectory(*options.dataDir);
  checkBuildIndex(engine, options.level);
  // Saved state is opened once the request is known to be good.
  if (options.dataDir) tl::openPrefs(*options.dataDir);
  if (!options.inputScript.empty())
    tl::InputScript::attach(engine, std::make_shared<tl::InputScript>(tl::InputScript::load(options.inputScript)));
  engine.loadScene(options.level >= 0 ? options.level : 0);
  int frames = options.frames;
  if (options.seconds) frames = static_cast<int>(std::llround(*options.seconds / kFrame));
  for (int i = 0; i < frames; ++i) engine.step(kFrame);
  RunSummary s;
  s.frames = engine.time().frameCount();
  s.gameTime = engine.time().time();
  if (engine.hasScene()) {
    s.buildIndex = engine.activeBuildIndex();
    s.sceneName = engine.scene().name();
  }
  s.gameState = gameStateName(UIManager::currentState);
  s.savedStateWritten = tl::prefs().flush();
  services::journal().flush();
  if (options.dumpFile) writeRunDump(*options.dumpFile, buildRunDump(engine, s, tl::prefs()));
  return s;
}

}  // namespace game
