#pragma once
// The scene camera made injectable: `CameraHandler` offers the camera on its object, and
// `InjectCameraInCanvas` hands it to the canvas on its own object as the canvas's world camera.
#include "framework/InjectedMono.h"

namespace tl {
class Camera;
class Canvas;
}  // namespace tl

namespace game {

class CameraHandler final : public SingleMono {
 public:
  std::string_view typeName() const override { return "CameraHandler"; }
  static const InjectionClass& injectionTable();
  const InjectionClass& injectionClass() const override { return injectionTable(); }

  tl::Ref<tl::Camera> Camera;  // the camera on this object
};

class InjectCameraInCanvas final : public InjectedMono {
 public:
  std::string_view typeName() const override { return "InjectCameraInCanvas"; }
  static const InjectionClass& injectionTable();
  const InjectionClass& injectionClass() const override { return injectionTable(); }

  void OnSyncStart() override;

 private:
  tl::Ref<CameraHandler> _cameraHandler;
  tl::Ref<tl::Canvas> _canvas;
};

}  // namespace game
