// A component's registered type is found again after the registry changes: a type registered
// after it was asked about, and a type registered again under another name.
#include <gtest/gtest.h>

#include "platform/data/Registry.h"
#include "platform/scene/Component.h"

namespace {

struct Lamp : tl::Component {};
struct Switch : tl::Component {};

tl::data::TypeInfo typeNamed(const std::string& name, std::type_index type) {
  tl::data::TypeInfo info;
  info.name = name;
  info.type = type;
  return info;
}

TEST(RegistryLookup, AnswersFollowRegistrations) {
  tl::data::Registry registry;
  Lamp lamp;
  Switch button;
  EXPECT_EQ(registry.findOf(lamp), nullptr);
  const uint64_t before = registry.generation();
  registry.add(typeNamed("Lamp", typeid(Lamp)));
  EXPECT_GT(registry.generation(), before);
  ASSERT_NE(registry.findOf(lamp), nullptr) << "registered after a miss";
  EXPECT_EQ(registry.findOf(lamp)->name, "Lamp");
  EXPECT_EQ(registry.findOf(button), nullptr);
  registry.add(typeNamed("Lamp", typeid(Switch)));
  ASSERT_NE(registry.findOf(button), nullptr) << "the name now belongs to another type";
  EXPECT_EQ(registry.findOf(button)->name, "Lamp");
  EXPECT_EQ(registry.findOf(lamp), nullptr);
  registry.add(typeNamed("Light", typeid(Lamp)));
  ASSERT_NE(registry.findOf(lamp), nullptr);
  EXPECT_EQ(registry.findOf(lamp)->name, "Light");
}

}  // namespace
