/*
 * Passes the scene camera to a canvas: CameraHandler gets the Camera from its own object, and
 * InjectCameraInCanvas receives that handler by exact type and copies its camera reference in
 * OnSyncStart.
 */
#include "framework/CameraInjection.h"

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace game {

const InjectionClass& CameraHandler::injectionTable() {
  static const InjectionClass table =
      InjectionClass("CameraHandler", &InjectedMono::injectionTable()).get("Camera", &CameraHandler::Camera);
  return table;
}

const InjectionClass& InjectCameraInCanvas::injectionTable() {
  static const InjectionClass table = InjectionClass("InjectCameraInCanvas", &InjectedMono::injectionTable())
                                          .in("_cameraHandler", &InjectCameraInCanvas::_cameraHandler)
                                          .get("_canvas", &InjectCameraInCanvas::_canvas);
  return table;
}

// Needs both fields filled by injection beforehand, as neither is checked here.
void InjectCameraInCanvas::OnSyncStart() { _canvas->worldCamera = _cameraHandler->Camera; }

}  // namespace game
