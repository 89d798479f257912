#include "game/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "game/GameRegistration.h"
#include "game/RunDump.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/PrefsStore.h"

namespace game {

std::string RunSummary::line() const {
  char buf[256];
  std::snprintf(buf, sizeof buf, "frames=%lld time=%.3f scene=%d name=%s", static_cast<long long>(frames), gameTime,
                buildIndex, sceneName.c_str());
  return buf;
}

RunSummary runHeadless(const RunOptions& options) {
  constexpr float kFrame = 1.0f / 60.0f;
  if (options.dataDir) tl::openPrefs(*options.dataDir);
  tl::EngineConfig config;
  config.seed = options.seed;
  tl::Engine engine(config);
  setUpEngine(engine, options.contentDir.empty() ? contentDir() : options.contentDir);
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
  tl::prefs().flush();
  if (options.dumpFile) writeRunDump(*options.dumpFile, buildRunDump(engine, s, tl::prefs()));
  return s;
}

}  // namespace game
