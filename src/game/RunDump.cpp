#include "game/RunDump.h"

#include <cmath>
#include <fstream>
#include <string>

#include "platform/core/Error.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "services/OutsideServices.h"

namespace game {
namespace {

nlohmann::ordered_json prefValueJson(const tl::PrefValue& v) {
  if (v.type == tl::PrefType::Int) return v.i;
  // Through the shortest text of the float, so 0.3f reads 0.3 rather than 0.30000001192092896.
  return std::stod(tl::prefValueText(v));
}

nlohmann::ordered_json prefsJson(const tl::PrefsStore& prefs) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& e : prefs.entries()) {
    if (e.value.type == tl::PrefType::Float && !std::isfinite(e.value.f)) {
      out[e.key] = {{"type", "float"}, {"value", tl::prefValueText(e.value)}};
      continue;
    }
    out[e.key] = {{"type", tl::prefTypeName(e.value.type)}, {"value", prefValueJson(e.value)}};
  }
  return out;
}

nlohmann::ordered_json sceneJson(const tl::Engine& engine) {
  nlohmann::ordered_json scene = {{"name", nullptr}, {"buildIndex", -1}, {"objects", nlohmann::ordered_json::array()}};
  if (!engine.hasScene()) return scene;
  const tl::Scene& s = engine.scene();
  scene["name"] = s.name();
  scene["buildIndex"] = s.buildIndex();
  auto& objects = scene["objects"];
  s.visit(
      [&](tl::GameObject& o) {
        tl::Vec3 p = o.position();
        objects.push_back({{"path", o.path()},
                           {"activeSelf", o.activeSelf()},
                           {"activeInHierarchy", o.activeInHierarchy()},
                           {"position", {p.x, p.y, p.z}}});
      },
      /*includeInactive=*/true);
  return scene;
}

}  // namespace

nlohmann::ordered_json buildRunDump(const tl::Engine& engine, const RunSummary& summary, const tl::PrefsStore& prefs) {
  // Ordered throughout: keys stay in the order written (event parameters in the order reported).
  nlohmann::ordered_json dump;
  dump["summary"] = {{"frames", summary.frames},
                     {"gameTime", summary.gameTime},
                     {"buildIndex", summary.buildIndex},
                     {"sceneName", summary.sceneName},
                     {"gameState", summary.gameState}};
  dump["prefs"] = prefsJson(prefs);
  // Every event reported to the outside services during the run, in order.
  dump["analytics"] = nlohmann::ordered_json::array();
  for (const auto& event : services::journal().events()) dump["analytics"].push_back(event);
  dump["scene"] = sceneJson(engine);
  return dump;
}

void writeRunDump(const std::filesystem::path& file, const nlohmann::ordered_json& dump) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw tl::EngineError("dump " + file.string() + ": cannot be written");
  out << dump.dump(2) << '\n';
  out.close();
  if (!out) throw tl::EngineError("dump " + file.string() + ": writing failed");
}

}  // namespace game
