#include "SoundMixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace desktop {

namespace {

constexpr float kMinPitch = 0.01f, kMaxPitch = 8.0f;

// Only the loopback device is used: OpenAL Soft need not look for sound servers or cards.
void useNoPlaybackBackend() { setenv("ALSOFT_DRIVERS", "null", 0); }

}  // namespace

SoundMixer::SoundMixer(int rate, int maxVoices) : rate_(rate), maxVoices_(maxVoices) {
  useNoPlaybackBackend();
  device_ = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device_) {
    tl::log::warning("sound: the mixer's loopback device did not open; the game is silent");
    return;
  }
  if (!alcIsRenderFormatSupportedSOFT(device_, rate_, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    tl::log::warning("sound: the mixer cannot render stereo float; the game is silent");
    alcCloseDevice(device_);
    device_ = nullptr;
    return;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, rate_,
                               ALC_HRTF_SOFT, ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE,
                               ALC_MONO_SOURCES, maxVoices_,
                               ALC_STEREO_SOURCES, 4,
                               0};
  context_ = alcCreateContext(device_, attributes);
  if (!context_ || !alcMakeContextCurrent(context_)) {
    tl::log::warning("sound: the mixer's context did not start; the game is silent");
    if (context_) alcDestroyContext(context_);
    context_ = nullptr;
    alcCloseDevice(device_);
    device_ = nullptr;
    return;
  }
  // Loudness does not fall with distance here: voices come with their volume set (see voicesOf).
  alDistanceModel(AL_NONE);
  // A voice ahead is shared out between the two sides at -3 dB each; this gives it back, so
  // that the effects are as loud as they were in one channel. The limiter takes care of the rest.
  alListenerf(AL_GAIN, kAheadCompensation);
}

SoundMixer::~SoundMixer() {
  if (!context_) return;
  alcMakeContextCurrent(context_);
  for (auto& [id, p] : playing_) release(p);
  for (unsigned s : idle_) alDeleteSources(1, &s);
  for (auto& [clip, b] : buffers_)
    if (b.buffer) alDeleteBuffers(1, &b.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

unsigned SoundMixer::bufferFor(const std::shared_ptr<const tl::SoundClip>& clip) {
  // A clip that could not be made into a buffer stays at 0 and is not tried again.
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end() && !it->second.clip.expired()) return it->second.buffer;
  if (it != buffers_.end()) {  // a clip gone and another at its address
    if (it->second.buffer) alDeleteBuffers(1, &it->second.buffer);
    buffers_.erase(it);
  }
  std::vector<float> decoded;
  const std::vector<float>* samples = &clip->samples;
  if (!clip->streamFile.empty()) {
    try {
      decoded = tl::decodeStream(*clip);
    } catch (const tl::EngineError& e) {
      tl::log::error(std::string("sound: ") + e.what());
    }
    samples = &decoded;
  }
  ALuint buffer = 0;
  if (!samples->empty()) {
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip->channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, samples->data(),
                 static_cast<ALsizei>(samples->size() * sizeof(float)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      tl::log::error("sound: clip '" + clip->name + "' could not be given to the mixer");
      alDeleteBuffers(1, &buffer);
      buffer = 0;
    }
  }
  buffers_[clip.get()] = Buffer{clip, buffer};
  return buffer;
}

void SoundMixer::place(unsigned source, const MixVoice& v) {
  alSourcef(source, AL_GAIN, v.pitch > 0 ? std::max(0.0f, v.volume) : 0.0f);
  alSourcef(source, AL_PITCH, std::clamp(v.pitch, kMinPitch, kMaxPitch));
  alSourcei(source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
  // On a circle in front of the listener: -1 is hard left, 1 hard right.
  const float pan = v.music ? 0.0f : std::clamp(v.pan, -1.0f, 1.0f);
  alSource3f(source, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
}

void SoundMixer::release(Playing& p) {
  alSourceStop(p.source);
  alSourcei(p.source, AL_BUFFER, 0);
  idle_.push_back(p.source);
}

void SoundMixer::dropUnusedBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      if (it->second.buffer) alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void SoundMixer::sync(const std::vector<MixVoice>& all) {
  if (!context_) return;
  alcMakeContextCurrent(context_);
  // The loudest voices sound; music always does.
  std::vector<const MixVoice*> voices;
  for (const MixVoice& v : all)
    if (v.clip && v.clip->frames() > 0) voices.push_back(&v);
  if (static_cast<int>(voices.size()) > maxVoices_) {
    std::stable_sort(voices.begin(), voices.end(), [](const MixVoice* a, const MixVoice* b) {
      return (a->music ? 2.0f : a->volume) > (b->music ? 2.0f : b->volume);
    });
    voices.resize(static_cast<size_t>(maxVoices_));
  }
  std::map<uint64_t, Playing> next;
  for (const MixVoice* v : voices) {
    auto it = playing_.find(v->id);
    if (it != playing_.end() && it->second.clip == v->clip.get()) {
      // Goes on (or has just run out, a little ahead of the game's count: it is not started again).
      place(it->second.source, *v);
      next.emplace(v->id, it->second);
      playing_.erase(it);
      continue;
    }
    if (it != playing_.end()) {
      release(it->second);
      playing_.erase(it);
    }
    const unsigned buffer = bufferFor(v->clip);
    if (!buffer) continue;
    unsigned source = 0;
    if (!idle_.empty()) {
      source = idle_.back();
      idle_.pop_back();
    } else {
      alGenSources(1, &source);
      if (alGetError() != AL_NO_ERROR) continue;  // out of sources this frame
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    place(source, *v);
    const double length = v->clip->length();
    double at = v->position;
    if (v->loop && length > 0) at = std::fmod(at, length);
    alSourcef(source, AL_SEC_OFFSET, static_cast<float>(std::clamp(at, 0.0, length)));
    alSourcePlay(source);
    next.emplace(v->id, Playing{source, v->clip.get()});
  }
  for (auto& [id, p] : playing_) release(p);
  playing_ = std::move(next);
  if (++syncs_ % 600 == 0) dropUnusedBuffers();
}

void SoundMixer::render(float* out, int frames) {
  if (!context_ || frames <= 0) {
    std::fill(out, out + std::max(0, frames) * 2, 0.0f);
    return;
  }
  alcRenderSamplesSOFT(device_, out, frames);
  for (int i = 0; i < frames * 2; ++i) out[i] *= kOutputTrim;
}

}  // namespace desktop
