#include "SoundOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundSource.h"
#include "platform/scene/Scene.h"

namespace desktop {

void mixVoices(const std::vector<MixVoice>& voices, int outputRate, float* out, int frames) {
  for (const MixVoice& v : voices) {
    if (!v.clip || v.clip->samples.empty() || v.volume <= 0 || v.pitch <= 0) continue;
    const auto& s = v.clip->samples;
    const double count = static_cast<double>(s.size());
    const double step = v.pitch * static_cast<double>(v.clip->sampleRate) / outputRate;
    double at = v.position * v.clip->sampleRate;
    for (int i = 0; i < frames; ++i, at += step) {
      if (at >= count) {
        if (!v.loop) break;
        at = std::fmod(at, count);
      }
      size_t k = static_cast<size_t>(at);
      float frac = static_cast<float>(at - static_cast<double>(k));
      float a = s[k];
      float b = k + 1 < s.size() ? s[k + 1] : (v.loop ? s[0] : 0.0f);
      out[i] += (a + (b - a) * frac) * v.volume;
    }
  }
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

SoundOutput::SoundOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SoundOutput::~SoundOutput() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

std::vector<MixVoice> voicesOf(const tl::Scene& scene, const tl::MixerLevels& levels) {
  std::vector<MixVoice> voices;
  for (tl::SoundSource* source : scene.findObjectsOfType<tl::SoundSource>()) {
    if (!source->isActiveAndEnabled()) continue;
    const float gain = levels.gain(source->music);
    for (const auto& v : source->voices())
      voices.push_back({v.clip, v.position, v.volume * gain, std::max(0.0f, source->pitch), v.loop});
  }
  return voices;
}

void SoundOutput::beginFrame(const tl::Scene& scene) {
  voices_.clear();
  if (!device_) return;
  voices_ = voicesOf(scene, tl::mixerLevels());
}

void SoundOutput::endFrame(float seconds) {
  if (!device_ || seconds <= 0) return;
  double want = seconds * rate_ + carry_;
  int frames = static_cast<int>(want);
  carry_ = want - frames;
  // Past a quarter second of backlog (a stalled frame), drop rather than fall further behind.
  if (SDL_GetQueuedAudioSize(device_) > static_cast<Uint32>(rate_ / 4 * sizeof(float))) return;
  buffer_.assign(static_cast<size_t>(frames), 0.0f);
  mixVoices(voices_, rate_, buffer_.data(), frames);
  if (SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float))) == 0)
    queued_ += frames;
}

}  // namespace desktop
