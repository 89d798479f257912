// How a fight reads, played through the real frame loop on level 2: every shot shows a muzzle
// flash and a tracer, every hurt fighter carries a health bar while it lives, a fallen fighter's
// body lies for its time before it goes, and a blast near the leader shakes the camera.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "GangFixture.h"
#include "framework/ShotTracer.h"
#include "game/FightDump.h"
#include "platform/input/InputScript.h"
#include "platform/render/Effects.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "player/CameraFollowing.h"
#include "player/EnemyHealth.h"
#include "player/FallenBody.h"
#include "player/HurtBar.h"

namespace player_test {
namespace {

// Level 2 with its gang script: a head bandit and two followers walk out with the leader and
// shoot down the five targets.
struct FightRun {
  // Declared before the gang pointer that looks into its scene; that pointer stays null when the
  // level has no gang manager.
  tl::Engine engine;
  player::PlayerManager* gang = nullptr;

  // The script is attached before the level loads, so it is in place from the first frame. The
  // gang is then made up around its manager: the head bandit 2 units behind, a follower on either
  // side 1 unit behind.
  FightRun() {
    game::setUpEngine(engine, kContent);
    tl::InputScript::attach(engine, std::make_shared<tl::InputScript>(tl::InputScript::load(kContent + "/input/level02_gang.json")));
    engine.loadScene(2);
    engine.step(kFrame);
    gang = engine.scene().findObjectOfType<player::PlayerManager>();
    // A constructor cannot hold a fatal gtest assertion, so it leaves early with a null gang and
    // each test asserts on that before going on.
    if (!gang) return;
    const tl::Vec3 home = gang->gameObject().position();
    tl::GameObject& head = banditTemplate("PlayerBandit_Head").instantiate(engine.scene(), home + tl::Vec3(0, 0, -2));
    gang->TakeHeadBandit(head);
    for (float x : {-2.0f, 2.0f})
      gang->AddNewPlayerBandit(banditTemplate("PlayerBandit_OnBase").instantiate(engine.scene(), home + tl::Vec3(x, 0, -1)));
  }
  // Call this before the shooting starts: it looks only at the present children of the enemies'
  // group, which a fallen fighter leaves. The raw pointers last no longer than the fighters.
  std::vector<tl::GameObject*> targets() const {
    std::vector<tl::GameObject*> out;
    for (tl::GameObject* e : engine.scene().findObject("Enemies")->children())
      if (e->name().starts_with("Target")) out.push_back(e);
    return out;
  }
};

TEST(FightLook, HurtFightersShowBarsShotsFlashAndTraceAndBodiesLieForTheirTime) {
  FightRun run;
  ASSERT_NE(run.gang, nullptr);
  // Refs, because the targets are destroyed during the run and a ref then yields null. The raw
  // pointers that key the full health are looked up only while the ref still answers.
  std::vector<tl::Ref<tl::GameObject>> targets;
  std::map<const tl::GameObject*, int> fullHealth;
  for (tl::GameObject* t : run.targets()) {
    targets.emplace_back(t);
    fullHealth[t] = t->getComponent<player::EnemyHealth>()->healthPoints;
  }
  ASSERT_EQ(targets.size(), 5u);

  int barsSeen = 0;
  std::map<std::string, double> fellAt, goneAt;  // by the fallen fighter's path
  std::map<std::string, tl::Ref<tl::GameObject>> bodies;
  // Falls and departures are noted only inside this loop, so a body must also vanish before 28 s.
  // One that first lay down after about 25.5 s would have no departure time and fail below.
  while (run.engine.time().time() < 28.0) {
    run.engine.step(kFrame);
    const double now = run.engine.time().time();
    for (const auto& ref : targets) {
      const tl::GameObject* t = ref.tryGet();
      if (!t) continue;
      const auto* health = t->getComponent<player::EnemyHealth>();
      const auto* bar = t->getComponent<player::HurtBar>();
      ASSERT_NE(bar, nullptr);
      // A killed fighter does not count as hurt, however low its health, so its bar has to be
      // hidden by the end of the frame that kills it.
      const bool hurt = !health->isKilled && health->healthPoints < fullHealth[t];
      // The bar is placed on the first hit and shown exactly while the fighter is hurt and alive.
      ASSERT_EQ(bar->shown(), hurt) << t->path() << " at " << now;
      if (hurt) {
        // Counts one per hurt fighter per frame. The check after the loop uses it to show that the
        // bar comparisons really took place.
        ++barsSeen;
        EXPECT_NEAR(bar->fill(), static_cast<float>(health->healthPoints) / fullHealth[t], 1e-5f);
      }
    }
    // Only the first sighting of each body is recorded; in later frames its path is already in the
    // map. The path serves as key because the fighter itself may be gone by then.
    for (player::FallenBody* body : run.engine.scene().findObjectsOfType<player::FallenBody>())
      if (!bodies.count(body->fighterPath())) {
        bodies[body->fighterPath()] = &body->gameObject();
        fellAt[body->fighterPath()] = now;
        EXPECT_GT(body->gameObject().getComponentsInChildren<tl::MeshRenderer>().size(), 0u) << "the body shows";
      }
    for (const auto& [path, body] : bodies)
      if (!body.alive() && !goneAt.count(path)) goneAt[path] = now;
  }
  for (const auto& ref : targets) EXPECT_FALSE(ref.tryGet()) << "every target fell and its fighter went";
  EXPECT_GT(barsSeen, 0);
  ASSERT_EQ(bodies.size(), 5u) << "every target left its body once its death had played";
  for (const auto& [path, since] : fellAt) {
    ASSERT_TRUE(goneAt.count(path)) << path;
    // Both times are read after a step, so each may be up to a frame late; one and a half frames
    // of slack cover that.
    EXPECT_NEAR(goneAt[path] - since, 2.5, 1.5 * kFrame) << path << ": a body lies its bodySeconds, then goes";
  }

  // Every shot of the gang showed its flash and drew its tracer.
  int shots = 0;
  for (player::PlayerMoveLerping* m : run.gang->members()) {
    // The head bandit fights with its leader component; a follower with its follower component.
    auto* head = m->gameObject().getComponent<player::LeaderBanditController>();
    // The two components' shots are added before comparing, since the object's single flash effect
    // and single tracer have to account for both.
    const int fired = m->shotsFired() + (head ? head->shotsFired() : 0);
    shots += fired;
    const tl::ParticleEffect* flash = m->particleFireGun.tryGet();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->playCount(), fired) << m->gameObject().path();
    const tl::GameObject* tracer = m->gameObject().findChild(game::ShotTracer::kObjectName);
    // A member that never fired need not have a tracer object at all, so its absence is accepted
    // only then.
    if (fired > 0) {
      ASSERT_NE(tracer, nullptr);
      EXPECT_EQ(tracer->getComponent<game::ShotTracer>()->shots(), fired);
      EXPECT_FALSE(tracer->getComponent<game::ShotTracer>()->showing()) << "a tracer shows only for a moment";
    }
  }
  // Without a minimum, the counts above would also agree if nobody had fired.
  EXPECT_GT(shots, 5);
}

TEST(FightLook, TheDumpListsTheBarsOnScreenAndTheBodiesLying) {
  FightRun run;
  ASSERT_NE(run.gang, nullptr);
  tl::GameObject* target = run.targets().front();
  auto* health = target->getComponent<player::EnemyHealth>();
  const int full = health->healthPoints;
  // Whole-number division, so slightly less than a quarter may be taken: from 150 it would be 37,
  // a fill of 0.753. The tolerance below allows for that.
  health->TakeDamage(full / 4);
  // The bar answers the hit during a frame, so the dump is taken after one.
  run.engine.step(kFrame);
  nlohmann::json fight = game::fightJson(run.engine);
  ASSERT_EQ(fight["healthBars"].size(), 1u);
  EXPECT_EQ(fight["healthBars"][0]["fighter"], target->path());
  EXPECT_NEAR(fight["healthBars"][0]["fill"].get<float>(), 0.75f, 0.01f);
  EXPECT_TRUE(fight["bodies"].empty());

  // More than the three quarters left, so this hit kills.
  health->TakeDamage(full);
  const std::string path = target->path();  // a fallen enemy leaves its group at once
  // Waits at most 240 frames, 4 s, for the death to play, and stops at the first body so that the
  // dump catches it within the 2.5 s it lies there.
  for (int i = 0; i < 240 && game::fightJson(run.engine)["bodies"].empty(); ++i) run.engine.step(kFrame);
  fight = game::fightJson(run.engine);
  EXPECT_TRUE(fight["healthBars"].empty()) << "a fallen fighter's bar goes";
  ASSERT_EQ(fight["bodies"].size(), 1u) << "the body lies once its death has played";
  EXPECT_EQ(fight["bodies"][0]["fighter"], path);
  EXPECT_EQ(fight["bodies"][0]["bodySeconds"], 2.5);
}

// Two identical runs advance in step and only one gets the blast, so the distance between their
// cameras is the shake alone, without the ordinary follow motion. This depends on both runs
// playing out exactly alike.
TEST(FightLook, ABlastNearTheLeaderShakesTheCameraForAMomentAndAFarOneDoesNot) {
  struct Case {
    float distance;
    bool shakes;
  };
  for (const Case c : {Case{3, true}, Case{80, false}}) {
    SCOPED_TRACE(c.distance);
    FightRun shaken, calm;
    for (int i = 0; i < 30; ++i) {
      shaken.engine.step(kFrame);
      calm.engine.step(kFrame);
    }
    tl::GameObject* leader = shaken.engine.scene().findWithTag("PlayerLeader");
    ASSERT_NE(leader, nullptr);
    player::CameraFollowing::shakeForBlast(shaken.engine.scene(), leader->position() + tl::Vec3(c.distance, 0, 0));
    auto* a = shaken.engine.scene().findObjectOfType<player::CameraFollowing>();
    auto* b = calm.engine.scene().findObjectOfType<player::CameraFollowing>();
    float widest = 0;
    // Runs a little past the shake's length, so that the last check sees the camera after it has
    // ended.
    for (double t = 0; t < player::CameraFollowing::kShakeSeconds + 0.1; t += kFrame) {
      shaken.engine.step(kFrame);
      calm.engine.step(kFrame);
      widest = std::max(widest, glm::length(a->gameObject().position() - b->gameObject().position()));
      EXPECT_LE(glm::length(a->gameObject().position() - b->gameObject().position()), 0.5f * 1.75f);
    }
    // The far blast must leave no difference at all, hence exact equality with zero.
    if (c.shakes) EXPECT_GT(widest, 0.1f);
    else EXPECT_EQ(widest, 0.0f);
    // A shake that leaked into the position the follow smooths from would still show here as a
    // small gap.
    EXPECT_LT(glm::length(a->gameObject().position() - b->gameObject().position()), 1e-4f) << "the follow is back on its path";
  }
}

}  // namespace
}  // namespace player_test
