#pragma once
// Component and settings types that hold one field of every kind level data supports.
#include <string>
#include <vector>

#include "platform/data/Registry.h"

namespace data_test {

enum class Mood { Calm, Angry };

struct TestTuning {
  float speed = 1;
  std::vector<std::string> names;
};

class TestTarget : public tl::Component {
 public:
  int hits = 0;
  int created = 0;
  void hit() { ++hits; }

 protected:
  void onCreate() override { ++created; }
};

class TestZoo : public tl::Component {
 public:
  int i = 0;
  float f = 0;
  bool b = false;
  std::string s;
  Mood mood = Mood::Calm;
  tl::Vec2 v2{0.0f};
  tl::Vec3 v3{0.0f};
  tl::Vec4 v4{0.0f};
  tl::Color color;
  std::vector<int> ints;
  std::vector<tl::Vec3> points;
  tl::LayerMask mask;
  tl::Ref<tl::GameObject> object;
  tl::Ref<TestTarget> target;
  tl::Ref<tl::Component> anyComponent;
  tl::TemplateRef spawn;
  tl::SettingsRef<TestTuning> tuning;
  tl::AssetPath material;
  tl::OperationBinding click;
  tl::UiEventList events;
};

// Registers the types above (once).
void registerTestTypes();

}  // namespace data_test
