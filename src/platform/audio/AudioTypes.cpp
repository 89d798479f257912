// Level data names for the sound source, and sound clip files as assets.
#include "platform/audio/SoundSource.h"
#include "platform/data/Registry.h"

namespace tl {

void registerAudioTypes() {
  // For an .ogg file this reads the header only, so damage further into the music does not show
  // until the clip is decoded.
  reg::assetKind({"sound",
                  [](const std::string& rel) { return isSoundClipFile(rel); },
                  [](const std::string& file) { loadSoundClip(file); }});

  reg::type<SoundSource>("SoundSource", "plays its clip and one-shots from its object")
      .asset(
          "clipFile", "sound", [](const SoundSource& s) { return s.clipFile; },
          [](SoundSource& s, const std::string& path, const std::string& file) {
            // The module returns the same pointer for the same file, and setClip ignores a clip it
            // already has. Naming the same file again therefore leaves a running sound alone.
            s.clipFile = path;
            // Rendered once per engine and path, shared by every source naming it.
            s.setClip(file.empty() ? nullptr : s.engine().moduleOrAdd<AudioModule>().clip(file));
          },
          [](const SoundSource& from, SoundSource& to) {
            // With the clip handed over here, onCreate finds it set and does not look up clipFile.
            to.clipFile = from.clipFile;
            to.setClip(from.clip);
          },
          "the source's own clip (*.sound.json, or *.ogg for music)")
      .property("volume", &SoundSource::volume, &SoundSource::setVolume, "loudness, 0 to 1 (clamped)")
      .field("pitch", &SoundSource::pitch, "playback rate; 2 is an octave up")
      .field("loop", &SoundSource::loop, "starts over at the end")
      .field("music", &SoundSource::music, "plays at the music level rather than the effects level")
      .field("playOnAwake", &SoundSource::playOnAwake, "plays as soon as it is enabled")
      .op("Play", &SoundSource::play)
      .op("Stop", &SoundSource::stop);
}

}  // namespace tl
