// The damage flash on a body renderer. Kept apart from the physics tests' headers: the render
// and physics layers each define their own box type.
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/EnemyHealth.h"
#include "player/TakenDamageEffect.h"

namespace player_test {
namespace {

using testing_support::kFrame;
using testing_support::loadAndStep;

// Two hits 0.2 s apart: lit from the first until 0.5 s after it.
TEST(DamageFlash, EachHitLightsTheEmissionForHalfASecondOfItsOwn) {
  tl::Engine engine;
  struct {
    tl::GameObject* object = nullptr;
    player::EnemyHealth* health = nullptr;
  } f;
  tl::MeshRenderer* body = nullptr;
  const tl::Vec4 emission(0.2f, 0.1f, 0.0f, 1.0f);
  loadAndStep(engine, [&](tl::Scene& s) {
    f.object = &s.createObject("Fighter");
    f.health = &f.object->addComponent<player::EnemyHealth>();
    f.health->healthPoints = 1000;
    auto& bodyObject = s.createObject("Body", f.object);
    body = &bodyObject.addComponent<tl::MeshRenderer>();
    for (const char* name : {"Skin", "Cloth"}) {
      auto m = std::make_shared<tl::Material>(name);
      m->setVector(player::DamageFlash::kEmissionColor, emission);
      body->setSharedMaterial(static_cast<int>(body->sharedMaterials().size()), m);
    }
    bodyObject.addComponent<player::TakenDamageEffectEnemy>();
  });
  auto lit = [&](int slot) {
    const tl::Vec4 v = body->drawnVector(slot, player::DamageFlash::kEmissionColor);
    const bool keyword = body->sharedMaterials()[slot]->isKeywordEnabled(player::DamageFlash::kEmissionKeyword);
    EXPECT_EQ(keyword, std::abs(v.x - 0.5f) < 1e-5f) << "keyword and colour switch together";
    return keyword;
  };
  f.health->TakeDamage(1);
  engine.step(kFrame);
  EXPECT_TRUE(lit(0) && lit(1));
  EXPECT_FALSE(f.health->IsDamageTaken()) << "the flash takes the hit flag";
  engine.run(11);  // 0.2 s
  f.health->TakeDamage(1);
  engine.run(17);  // 0.483 s after the first hit
  EXPECT_TRUE(lit(0) && lit(1));
  engine.run(2);  // past 0.5 s
  EXPECT_FALSE(lit(0) || lit(1)) << "the first flash ends its lighting";
  EXPECT_NEAR(body->drawnVector(1, player::DamageFlash::kEmissionColor).x, emission.x, 1e-6f);
  engine.run(13);  // past 0.7 s: the second flash switches off again
  EXPECT_FALSE(lit(0) || lit(1));

  f.health->TakeDamage(1);
  engine.step(kFrame);
  ASSERT_TRUE(lit(0));
  f.object->setActive(false);  // cut short, as the dead leader's object is
  f.object->setActive(true);
  EXPECT_FALSE(lit(0) || lit(1)) << "a flash cut short is put out";

  f.health->TakeDamage(2000);
  engine.step(kFrame);
  EXPECT_FALSE(lit(0)) << "a killed fighter does not flash";
}

}  // namespace
}  // namespace player_test
