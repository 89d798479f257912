/*
 * Keeps the engine sound playing while the component is enabled and shows riding by volume alone.
 * Each frame moves the volume one time-scaled step up or down.
 */
#include "vehicles/MotoBikeEngineSound.h"

#include "platform/audio/SoundSource.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace vehicles {

void MotoBikeEngineSound::onEnable() {
  if (auto* sound = bikeEngineSound.tryGet()) {
    sound->setVolume(0);
    sound->play();
  }
}

void MotoBikeEngineSound::onDisable() {
  if (auto* sound = bikeEngineSound.tryGet()) {
    sound->stop();
    sound->setVolume(0);
  }
}

void MotoBikeEngineSound::onFrame() {
  auto* sound = bikeEngineSound.tryGet();
  if (!sound) return;
  // At 1.5 a second, a 1/60 s frame changes the volume by 0.025.
  const float change = fadeSoundSpeeed * engine().time().deltaTime();
  const bool riding = tl::Input::of(engine()).pointerHeld();
  sound->setVolume(sound->volume() + (riding ? change : -change));
}

}  // namespace vehicles
