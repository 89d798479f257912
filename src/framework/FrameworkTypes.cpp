/*
 * Fills the level-data registry with the framework's components, each under a name and a short
 * description. Four of them also pass their injection table to listInjection, which walks that
 * table and its bases and asks injectedTypeName how to show each field's type. A type has to be
 * registered first, because the listing writes into the builder that registration returns.
 */
#include "framework/FrameworkTypes.h"

#include "framework/CameraInjection.h"
#include "framework/FirstScene.h"
#include "framework/MonoDI.h"
#include "framework/SceneProgression.h"
#include "framework/ShotTracer.h"
#include "framework/WaitSystem.h"

namespace game {

// The lookup runs while a table is being listed, so a field type not registered by then appears
// under its C++ name.
std::string injectedTypeName(std::type_index type) {
  std::string name = tl::data::registeredName(type);
  return name.empty() ? readableTypeName(type) : name;
}

void registerFrameworkTypes() {
  tl::reg::type<MonoDI>("MonoDI", "the scene's injector: fills marked fields, subscribes signal handlers, runs the start hooks");
  auto progression = tl::reg::type<SceneProgression>(
      "SceneProgression", "the player's place in the level list: boot, restart and next level, level reports");
  listInjection(progression, SceneProgression::injectionTable());
  auto first = tl::reg::type<FirstScene>("FirstScene", "boot: starts the services, shadows and 60 fps, loads the current level");
  listInjection(first, FirstScene::injectionTable());
  auto cameraHandler = tl::reg::type<CameraHandler>("CameraHandler", "offers the camera on its object for injection");
  listInjection(cameraHandler, CameraHandler::injectionTable());
  auto canvasCamera =
      tl::reg::type<InjectCameraInCanvas>("InjectCameraInCanvas", "gives the canvas on its object the scene camera");
  listInjection(canvasCamera, InjectCameraInCanvas::injectionTable());
  tl::reg::type<WaitSystem>("WaitSystem", "delayed and next-frame callbacks that end with the scene");
  tl::reg::type<ShotTracer>("ShotTracer", "the streak of a shot, made on a shooter when it first fires");
}

}  // namespace game
