// Static event hooks across real scene loads: reset by the owner's creation (or a disable hook),
// subscribed at start, and never calling into a component of an earlier scene.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "framework/StaticHook.h"
#include "platform/scene/Scene.h"

using namespace testing_support;
using tl::Engine;
using tl::Scene;

namespace {

// Owns a hook reset when an instance is created (like a zone's purchase hook).
class Garage : public tl::Component {
 public:
  static inline game::StaticHook<void()> BuyCar;
  static inline game::StaticHook<int()> CountCars;

 protected:
  void onCreate() override {
    BuyCar.reset();
    CountCars.reset();
  }
};

// Owns a hook reset when it is disabled, the unload included (like the attack button).
class AttackButton : public tl::Component {
 public:
  static inline game::StaticHook<void()> PressAttackButton;

 protected:
  void onDisable() override { PressAttackButton.reset(); }
};

// Subscribes at start.
class Buyer : public tl::Component {
 public:
  std::string who;
  std::vector<std::string>* heard = nullptr;
  int cars = 0;

 protected:
  void onStart() override {
    Garage::BuyCar.add(this, &Buyer::Buy);
    Garage::CountCars.add(this, &Buyer::Count);
    AttackButton::PressAttackButton.add(this, &Buyer::Attack);
  }

 private:
  void Buy() { heard->push_back(who + " buys"); }
  int Count() { return cars; }
  void Attack() { heard->push_back(who + " attacks"); }
};

TEST(StaticHooks, ASceneLoadLeavesOnlyTheNewScenesSubscribers) {
  Engine engine;
  std::vector<std::string> heard;
  auto level = [&heard](const std::string& who, bool withGarage, int cars) {
    return tl::SceneEntry{who, [&heard, who, withGarage, cars](Scene& s) {
                            if (withGarage) s.createObject("Garage").addComponent<Garage>();
                            s.createObject("Button").addComponent<AttackButton>();
                            auto& buyer = s.createObject("Buyer").addComponent<Buyer>();
                            buyer.who = who;
                            buyer.heard = &heard;
                            buyer.cars = cars;
                          }};
  };
  engine.loadScene(level("first", true, 2));
  engine.run(2);
  Garage::BuyCar();
  AttackButton::PressAttackButton();
  EXPECT_EQ(Garage::CountCars(), 2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first buys", "first attacks"}));

  // The second level has no garage: the hook keeps its dead subscriber, which is skipped.
  heard.clear();
  engine.loadScene(level("second", false, 5));
  engine.run(2);
  Garage::BuyCar();
  AttackButton::PressAttackButton();
  EXPECT_EQ(heard, (std::vector<std::string>{"second buys", "second attacks"}))
      << "the old button's disable hook ran before the new subscriptions";
  EXPECT_EQ(Garage::CountCars(), 5) << "the last live subscriber answers";

  heard.clear();
  engine.loadScene(level("third", true, 1));
  engine.run(2);
  Garage::BuyCar();
  EXPECT_EQ(heard, (std::vector<std::string>{"third buys"}));
  EXPECT_EQ(Garage::BuyCar.size(), 1u) << "reset by the new garage's creation before the start";
}

}  // namespace
