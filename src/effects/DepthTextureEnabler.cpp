/*
 * Sets the depth flag once at start on the camera sharing the object, or logs a warning without
 * one.
 */
#include "effects/DepthTextureEnabler.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace effects {

void DepthTextureEnabler::onStart() {
  cam = getComponent<tl::Camera>();
  if (tl::Camera* c = cam.tryGet())
    c->depthTexture = true;
  else
    tl::log::warning(gameObject().path() + ": DepthTextureEnabler: no camera on this object");
}

}  // namespace effects
