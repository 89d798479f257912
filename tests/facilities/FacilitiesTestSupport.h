#pragma once
// The facilities' templates from the game's content folder, built into scenes made in a test,
// with the timer and pub parts looked up by path.
#include <memory>
#include <stdexcept>
#include <string>

#include "TestSupport.h"
#include "facilities/FacilitySettings.h"
#include "facilities/PubLvlHandler.h"
#include "facilities/Timer.h"
#include "game/GameRegistration.h"
#include "platform/data/Content.h"
#include "platform/data/Registry.h"
#include "platform/scene/Scene.h"

namespace facilities_test {

using testing_support::kFrame;

inline tl::data::ContentLibrary& content() {
  tl::registerPlatformTypes();
  game::registerGameTypes();
  return tl::data::library(game::contentDir());
}

// A copy of `templates/<name>.json` as a new root of `scene`.
inline tl::GameObject& place(tl::Scene& scene, const std::string& name, const std::string& as) {
  tl::GameObject& root = content().loadTemplate("templates/" + name + ".json")->build(scene, nullptr);
  root.setName(as);
  return root;
}

inline tl::GameObject& at(const tl::Scene& scene, const std::string& path) {
  tl::GameObject* found = nullptr;
  scene.visit([&](tl::GameObject& o) {
    if (!found && o.path() == path) found = &o;
  }, /*includeInactive=*/true);
  if (!found) throw std::runtime_error("no object at " + path);
  return *found;
}

// A timer canvas named `as`, counting the cooldown of `asset`, with saved key suffix `id`.
inline tl::GameObject& placeTimer(tl::Scene& scene, const std::string& as,
                                  const std::shared_ptr<facilities::TimerScriptableObject>& asset, int id) {
  tl::GameObject& canvas = place(scene, "TimerCanvas", as);
  auto* timer = canvas.findChild("Label")->getComponent<facilities::Timer>();
  timer->_timerScriptableObject = {"test timer", asset};
  timer->id = id;
  canvas.findChild("Gauge")->getComponent<facilities::TimeFillingImage>()->_timerScriptableObject = {"test timer", asset};
  return canvas;
}

inline facilities::Timer& timerOf(const tl::Scene& scene, const std::string& canvas) {
  return *at(scene, canvas + "/Label").getComponent<facilities::Timer>();
}

inline std::string shown(const tl::Scene& scene, const std::string& canvas) {
  return at(scene, canvas + "/Label").getComponent<tl::Label>()->text;
}

inline float gauge(const tl::Scene& scene, const std::string& canvas) {
  return at(scene, canvas + "/Gauge").getComponent<tl::Image>()->fillAmount();
}

inline std::shared_ptr<facilities::TimerScriptableObject> timerAsset(float time, float currentTime) {
  auto a = std::make_shared<facilities::TimerScriptableObject>();
  a->time = time;
  a->currentTime = currentTime;
  return a;
}

}  // namespace facilities_test
