/*
 * Registers the test enum, settings type and components under the names that level files use. Each
 * chained call ties a name to a C++ member, so a registered name has to match the key in the JSON:
 * "i" here is what lets a scene say "i": 7 and what an error reports as TestZoo.i. Registration
 * has to happen before content that uses these types is loaded.
 */
#include "TestTypes.h"

namespace data_test {

void registerTestTypes() {
  // Set before the work starts, so later calls return without registering the names twice.
  static bool done = false;
  if (done) return;
  done = true;
  tl::reg::enumeration<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
  tl::reg::settings<TestTuning>("TestTuning", "shared tuning values")
      .field("speed", &TestTuning::speed, "speed")
      .field("names", &TestTuning::names, "names");
  // Only hits can be set from a file; created is left out because onCreate counts it at run time.
  // The signal names its handler by the string "Hit", which has to match the operation registered
  // just before it.
  tl::reg::type<TestTarget>("TestTarget", "something to hit")
      .field("hits", &TestTarget::hits, "hits taken")
      .op("Hit", &TestTarget::hit)
      .inject("zoo", "TestZoo", "the zoo next door")
      .onSignal("Struck", "Hit");
  tl::reg::type<TestZoo>("TestZoo", "one field of every kind")
      .field("i", &TestZoo::i, "int")
      .field("f", &TestZoo::f, "float")
      .field("b", &TestZoo::b, "bool")
      .field("s", &TestZoo::s, "string")
      .field("mood", &TestZoo::mood, "enum")
      .field("v2", &TestZoo::v2, "vec2")
      .field("v3", &TestZoo::v3, "vec3")
      .field("v4", &TestZoo::v4, "vec4")
      .field("color", &TestZoo::color, "colour")
      .field("ints", &TestZoo::ints, "list of ints")
      .field("points", &TestZoo::points, "list of points")
      .field("mask", &TestZoo::mask, "layer mask")
      .field("object", &TestZoo::object, "object or transform reference")
      .field("target", &TestZoo::target, "component reference")
      .field("anyComponent", &TestZoo::anyComponent, "reference to any component")
      .field("spawn", &TestZoo::spawn, "template reference")
      .field("tuning", &TestZoo::tuning, "settings asset reference")
      .field("material", &TestZoo::material, "asset reference")
      .field("click", &TestZoo::click, "button binding")
      .field("events", &TestZoo::events, "UI event list");
}

}  // namespace data_test
