// libFuzzer target: any bytes as a scene file of the test content folder. Malformed JSON and
// malformed scenes must end in a DataError; anything else (another exception, a crash, a
// sanitizer report) is a finding.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "TestTypes.h"
#include "game/GameRegistration.h"
#include "platform/data/Content.h"

namespace {
tl::Engine* engine() {
  static tl::Engine* made = [] {
    tl::registerPlatformTypes();
    game::registerGameTypes();
    data_test::registerTestTypes();
    auto* e = new tl::Engine();
    tl::data::library(TURFLINE_TEST_SCENES_DIR).project().applyTo(*e);
    return e;
  }();
  return made;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tl::Engine& e = *engine();
  try {
    const tl::data::Json j =
        tl::data::ContentLibrary::parseJson("scenes/Fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    tl::data::SceneDoc doc = tl::data::library(TURFLINE_TEST_SCENES_DIR).parseScene("scenes/Fuzz.json", j);
    tl::Scene scene(e, doc.name, 0);
    tl::Scene::BuildScope scope(scene);
    tl::data::buildScene(doc, scene);
    (void)tl::data::saveScene(scene).dump();
  } catch (const tl::data::DataError&) {
  }
  return 0;
}
