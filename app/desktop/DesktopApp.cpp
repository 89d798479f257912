/*
 * Runs one game in a window from start to exit code. runDesktop builds the engine and its first
 * scene, then a DesktopSession that borrows the engine, and attaches a recorder, input script or
 * built-in player as the options ask. Each pass of the loop lets the session handle events, step
 * and draw, then either stops at the frame limit or presents and waits out the frame cap. Once the
 * loop ends, saved state is flushed before the recording and the dump are written, so a failure in
 * either comes after that flush.
 */
#include "DesktopApp.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "DesktopSession.h"
#include "FramePacer.h"
#include "StatusLine.h"
#include "buildinfo/BuildInfo.h"
#include "game/GameRegistration.h"
#include "game/HeadlessRunner.h"
#include "game/RunDump.h"
#include "game/autoplay/Autoplayer.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/Recording.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "services/OutsideServices.h"
#include "ui/StartMenu.h"
#include "ui/UIManager.h"

namespace desktop {

namespace {

bool endOfLevel() {
  return game::UIManager::currentState == game::UIManager::GameState::LevelComplete ||
         game::UIManager::currentState == game::UIManager::GameState::LevelFailed;
}

}  // namespace

int runDesktop(const DesktopOptions& options) {
  tl::EngineConfig config;
  config.seed = options.seed;
  config.realClock = !options.fixedFrameTime;
  // Declared before the session, which keeps a reference to it, so it is destroyed after the
  // session.
  tl::Engine engine(config);
  game::StartMenu::showAtFirstLevel = options.startMenu;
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
  wo.title = "Turfline " + buildinfo::versionText();
  wo.iconFile = (std::filesystem::path(options.contentDir.empty() ? game::contentDir() : options.contentDir) / "ui" /
                 "window-icon.png").string();
  DesktopSession session(engine, wo);
  if (options.fullscreen) session.startFullscreen();
  // Scripted and built-in play keeps going when another window takes the focus.
  session.setPauseOnFocusLoss(!options.autoplay && options.inputScript.empty() && !options.fixedFrameTime);
  session.setDevOverlay(options.dev);
  tl::Input::of(engine).setDevelopmentKeys(options.dev);
  if (!options.contentDir.empty()) session.setContentDir(options.contentDir);
  std::unique_ptr<tl::InputRecorder> recorder;
  if (!options.recordFile.empty()) {
    recorder = std::make_unique<tl::InputRecorder>(engine, options.seed, options.level);
    recorder->setStartMenu(options.startMenu);
    // The callback holds the local pointer by reference, and recorder is destroyed before session,
    // so no frame may run once this function starts to return.
    session.setBeforeStep([&recorder](float seconds) { recorder->beforeStep(seconds); });
  }
  if (!options.inputScript.empty())
    tl::InputScript::attach(engine, std::make_shared<tl::InputScript>(tl::InputScript::load(options.inputScript)));
  if (options.autoplay) game::autoplay::Autoplayer::attach(engine);
  bool reported = false;
  bool screenshotFailed = false;

  using Clock = std::chrono::steady_clock;
  const float fixedFrame = 1.0f / 60.0f;
  // Taken just before the loop, so the first elapsed time is close to zero and leaves out the
  // loading above.
  auto last = Clock::now();
  int frames = 0;
  while (true) {
    auto start = Clock::now();
    float elapsed = std::chrono::duration<float>(start - last).count();
    last = start;
    // False means the window was closed: nothing was drawn, so the pass is neither counted nor
    // presented.
    if (!session.frame(options.fixedFrameTime ? fixedFrame : elapsed)) break;
    ++frames;
    if (options.status) {
      std::printf("%s\n", statusLine(engine).c_str());
      std::fflush(stdout);
    }
    // The end state can last many frames; reported keeps the outcome to one line a run.
    if (options.autoplay && !reported && endOfLevel()) {
      reported = true;
      std::printf("turfline: %s\n", game::summarize(engine).outcomeLine().c_str());
      std::fflush(stdout);
    }
    // Tested after a frame is drawn, so limits of 0 and 1 both stop after one frame, and a
    // negative one runs until the window closes. It comes before present() because a swap leaves
    // the back buffer's contents undefined.
    if (options.frames >= 0 && frames >= options.frames) {
      if (!options.screenshot.empty() && !session.window().saveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "turfline: cannot write the screenshot %s\n", options.screenshot.c_str());
        screenshotFailed = true;
      }
      break;
    }
    session.present();
    // The player's frame cap paces the window (none: as fast as it draws).
    if (!options.fixedFrameTime && session.frameCap() > 0) FramePacer::waitForEnd(start, session.frameCap());
  }
  // What the player changed is on disk when the window closes.
  const bool written = tl::prefs().flush();
  services::journal().flush();
  int code = screenshotFailed || !written ? 1 : 0;
  if (recorder) {
    try {
      recorder->write(options.recordFile);
    } catch (const std::exception& e) {
      // A recording that cannot be written changes only the exit code; the dump below is still
      // attempted.
      std::fprintf(stderr, "turfline: %s\n", e.what());
      code = 1;
    }
  }
  if (!options.dumpFile.empty()) game::writeRunDump(options.dumpFile, game::buildRunDump(engine, game::summarize(engine), tl::prefs()));
  return code;
}

}  // namespace desktop
