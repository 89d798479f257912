// A level whose fighters walk the navigation mesh must give the mesh walkable ground.
#include <nlohmann/json.hpp>

#include "DataFixture.h"
#include "RunBinary.h"

namespace data_test {
namespace {

class NavigationCheck : public DataFixture {
 protected:
  std::string source() const override { return TURFLINE_CONTENT_DIR; }
  // Edits the components of level 2's ground.
  void editGround(const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json scene = nlohmann::json::parse(read("scenes/Level02.json"));
    for (auto& o : scene["objects"])
      if (o.value("name", "") == "Ground") edit(o["components"]);
    write("scenes/Level02.json", scene.dump(2));
  }
  bool refused(const std::string& file) {
    for (auto& p : tl::data::checkContent(dir()))
      if (p.file == file && p.message.find("no walkable surface") != std::string::npos) return true;
    return false;
  }
};

TEST_F(NavigationCheck, ALevelWithAgentsAndNoGroundIsRefusedNamingTheFile) {
  EXPECT_FALSE(refused("scenes/Level02.json"));
  editGround([](nlohmann::json& components) {
    for (auto& c : components)
      if (c["type"] == "NavSurface") c["fields"]["obstacle"] = true;
  });
  EXPECT_TRUE(refused("scenes/Level02.json")) << "a surface that only blocks is no ground";
  auto [code, out] = testing_support::turfline("check " + dir());
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("scenes/Level02.json"), std::string::npos) << out;
  EXPECT_NE(out.find("no walkable surface"), std::string::npos) << out;
}

TEST_F(NavigationCheck, AgentsMadeFromATemplateAtRunTimeNeedGroundToo) {
  // Without its enemies (an empty Enemies root), barracks, bases, home (whose army walks) and its garage's
  // barrel, level 2 places no agent but still makes head bandits from the gang's template.
  nlohmann::json scene = nlohmann::json::parse(read("scenes/Level02.json"));
  nlohmann::json kept = nlohmann::json::array();
  for (auto& o : scene["objects"]) {
    const std::string name = o.value("name", "");
    if (name == "Barracks" || name == "Bases" || name == "HomeArea" || name == "B1_Barrel") continue;
    if (name == "Enemies") o["children"] = nlohmann::json::array();
    if (name == "Ground") o.erase("components");
    kept.push_back(o);
  }
  scene["objects"] = kept;
  write("scenes/Level02.json", scene.dump(2));
  EXPECT_TRUE(refused("scenes/Level02.json"));
}

TEST_F(NavigationCheck, ALevelWithoutAgentsNeedsNoGround) {
  // Level 4 with its town, systems and HUD only: no fighter, gang, army or barrel.
  nlohmann::json scene = nlohmann::json::parse(read("scenes/Level04.json"));
  nlohmann::json kept = nlohmann::json::array();
  for (auto& o : scene["objects"]) {
    const std::string name = o.value("name", "");
    if (name == "Ground") o.erase("components");
    if (name == "Systems" || name == "Sun" || name == "Ground" || name == "Town" || name == "UI") kept.push_back(o);
  }
  scene["objects"] = kept;
  write("scenes/Level04.json", scene.dump(2));
  EXPECT_FALSE(refused("scenes/Level04.json"));
}

}  // namespace
}  // namespace data_test
