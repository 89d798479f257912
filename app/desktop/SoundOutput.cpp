#include "SoundOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundSource.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace desktop {

namespace {

// Sounds this far to the side of the camera's view are panned fully to that side.
constexpr float kFullPanMetres = 24.0f;
// Within this distance of the camera a sound is at its full volume; beyond, it falls off gently,
// to no less than kFarthestGain.
constexpr float kFullVolumeMetres = 34.0f;
constexpr float kFarthestGain = 0.35f;

}  // namespace

std::vector<MixVoice> voicesOf(const tl::Scene& scene, const tl::MixerLevels& levels) {
  std::vector<MixVoice> voices;
  const tl::Camera* camera = tl::Camera::main(scene);
  for (tl::SoundSource* source : scene.findObjectsOfType<tl::SoundSource>()) {
    if (!source->isActiveAndEnabled()) continue;
    const float gain = levels.gain(source->music);
    float pan = 0, distanceGain = 1;
    if (camera && !source->music) {
      const tl::GameObject& eye = camera->gameObject();
      const tl::Vec3 local = glm::inverse(eye.rotation()) * (source->gameObject().position() - eye.position());
      pan = std::clamp(local.x / kFullPanMetres, -1.0f, 1.0f);
      const float distance = glm::length(local);
      if (distance > kFullVolumeMetres) distanceGain = std::max(kFarthestGain, kFullVolumeMetres / distance);
    }
    for (const auto& v : source->voices())
      voices.push_back({v.clip, v.position, v.volume * gain * distanceGain, v.pitch, v.loop, v.id, source->music, pan});
  }
  return voices;
}

SoundOutput::SoundOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mixer_ = std::make_unique<SoundMixer>(rate_);
  if (!mixer_->ok()) {
    mixer_.reset();
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SoundOutput::~SoundOutput() {
  mixer_.reset();
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SoundOutput::beginFrame(const tl::Scene& scene) {
  voices_.clear();
  if (!mixer_) return;
  voices_ = voicesOf(scene, tl::mixerLevels());
}

void SoundOutput::endFrame(float seconds) {
  if (!mixer_ || seconds <= 0) return;
  double want = seconds * rate_ + carry_;
  int frames = static_cast<int>(want);
  carry_ = want - frames;
  mixer_->sync(voices_);
  buffer_.assign(static_cast<size_t>(frames) * 2, 0.0f);
  mixer_->render(buffer_.data(), frames);
  // Past a quarter second of backlog (a stalled frame), drop rather than fall further behind.
  if (SDL_GetQueuedAudioSize(device_) > static_cast<Uint32>(rate_ / 4 * 2 * sizeof(float))) return;
  if (SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float))) == 0)
    queued_ += frames;
}

}  // namespace desktop
