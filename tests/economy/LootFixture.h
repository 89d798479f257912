#pragma once
// What the gun-loot and exchanger tests share: a template of the shipped content, and a tagged
// fighter on the player's layer that a character mover walks.
#include <string>

#include "../player/PlayerFixture.h"
#include "game/GameRegistration.h"
#include "platform/data/Content.h"
#include "platform/data/Registry.h"

namespace economy_test {

inline tl::TemplateRef contentTemplate(const std::string& name) {
  tl::registerPlatformTypes();
  game::registerGameTypes();
  tl::TemplateRef t;
  t.path = "templates/" + name + ".json";
  t.asset = tl::data::library(player_test::kContent).loadTemplate(t.path);
  return t;
}

inline tl::GameObject& walker(tl::Scene& s, const char* tag, const tl::Vec3& at) {
  auto& o = s.createObject(tag);
  o.setTag(tag);
  o.setLayer(player_test::kPlayerLayer);
  o.setPosition(at);
  o.addComponent<tl::CharacterMover>();
  return o;
}

}  // namespace economy_test
