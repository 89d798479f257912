#include "DesktopApp.h"

#include <chrono>
#include <cstdio>

#include "DesktopSession.h"
#include "FramePacer.h"
#include "game/GameRegistration.h"
#include "game/HeadlessRunner.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace desktop {

int runDesktop(const DesktopOptions& options) {
  tl::EngineConfig config;
  config.seed = options.seed;
  config.realClock = !options.fixedFrameTime;
  tl::Engine engine(config);
  if (options.setUp) {
    if (!options.dataDir.empty()) tl::openPrefs(options.dataDir);
    options.setUp(engine);
  } else {
    game::setUpEngine(engine, options.contentDir.empty() ? game::contentDir() : options.contentDir);
    game::checkBuildIndex(engine, options.level);
    // Saved state is opened once the request is known to be good, before the first scene reads it.
    if (!options.dataDir.empty()) tl::openPrefs(options.dataDir);
    engine.loadScene(options.level >= 0 ? options.level : 0);
  }
  WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  DesktopSession session(engine, wo);
  session.setDevOverlay(options.dev);

  using Clock = std::chrono::steady_clock;
  const float fixedFrame = 1.0f / 60.0f;
  auto last = Clock::now();
  int frames = 0;
  while (true) {
    auto start = Clock::now();
    float elapsed = std::chrono::duration<float>(start - last).count();
    last = start;
    if (!session.frame(options.fixedFrameTime ? fixedFrame : elapsed)) break;
    ++frames;
    if (options.frames >= 0 && frames >= options.frames) {
      if (!options.screenshot.empty() && !session.window().saveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "turfline: cannot write the screenshot %s\n", options.screenshot.c_str());
        return 1;
      }
      break;
    }
    session.present();
    if (!options.fixedFrameTime) FramePacer::waitForEnd(start, engine.time().targetFrameRate());
  }
  // What the player changed is on disk when the window closes.
  return tl::prefs().flush() ? 0 : 1;
}

}  // namespace desktop
