// Music clips: Ogg Vorbis files, read with libvorbisfile.
#include <vorbis/vorbisfile.h>

#include <filesystem>

#include "platform/audio/SoundClip.h"
#include "platform/core/Error.h"

namespace tl {

namespace {

// Ties the decoder to a scope, so the file is closed on every way out, including a throw. Copying
// is off because two owners would clear the same decoder state twice.
struct OggFile {
  OggVorbis_File file{};
  bool open = false;
  explicit OggFile(const std::string& path) {
    int rc = ov_fopen(path.c_str(), &file);
    if (rc != 0) throw EngineError(path + ": " + (std::filesystem::exists(path) ? "not an Ogg Vorbis file" : "file not found"));
    open = true;
  }
  ~OggFile() {
    if (open) ov_clear(&file);
  }
  OggFile(const OggFile&) = delete;
  OggFile& operator=(const OggFile&) = delete;
};

}  // namespace

std::shared_ptr<const SoundClip> loadOggClip(const std::string& path) {
  OggFile ogg(path);
  const vorbis_info* info = ov_info(&ogg.file, -1);
  const ogg_int64_t frames = ov_pcm_total(&ogg.file, -1);
  // ov_pcm_total counts frames, not single samples, and returns a negative code on failure, so
  // this test covers both errors and empty files.
  if (!info || frames <= 0) throw EngineError(path + ": has no sound in it");
  if (info->channels < 1 || info->channels > 2) throw EngineError(path + ": has " + std::to_string(info->channels) + " channels (1 or 2)");
  if (info->rate < 8000 || info->rate > 48000) throw EngineError(path + ": sample rate " + std::to_string(info->rate) + " (8000..48000)");
  auto clip = std::make_shared<SoundClip>();
  clip->name = std::filesystem::path(path).stem().string();
  clip->sampleRate = static_cast<int>(info->rate);
  clip->channels = info->channels;
  clip->streamFile = path;
  clip->streamFrames = frames;
  return clip;
}

std::vector<float> decodeStream(const SoundClip& clip) {
  OggFile ogg(clip.streamFile);
  const int channels = ov_info(&ogg.file, -1)->channels;
  // The file is opened afresh here, and a different channel count would break the interleaving the
  // clip promises.
  if (channels != clip.channels) throw EngineError(clip.streamFile + ": changed since it was loaded");
  std::vector<float> out;
  out.reserve(static_cast<size_t>(clip.streamFrames * channels));
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // 4096 is the most frames per call; fewer may come back. `pcm` points into the decoder's own
    // buffers, so the samples are copied out before the next read.
    long got = ov_read_float(&ogg.file, &pcm, 4096, &section);
    // A hole is a gap in the data; decoding carries on after it.
    if (got == OV_HOLE) continue;
    if (got < 0) throw EngineError(clip.streamFile + ": damaged Ogg Vorbis data");
    if (got == 0) break;
    for (long i = 0; i < got; ++i)
      for (int c = 0; c < channels; ++c) out.push_back(pcm[c][i]);
  }
  return out;
}

}  // namespace tl
