#pragma once
// A sound source on an object: its own clip (play, play after a delay, play from a position,
// stop, loop, pitch, volume) and one-shots of any clip layered over it. Playback state runs on
// real time, through pauses of game time, with or without an audio device; a mixer reads the
// voices that sound now. A source whose object is inactive does not play.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace tl {

class SoundSource : public Component {
 public:
  std::string_view typeName() const override { return "SoundSource"; }

  // Data. When `clip` is empty at creation, `clipFile` is loaded.
  std::string clipFile;
  std::shared_ptr<const SoundClip> clip;
  // Playback rate; 2 plays an octave up in half the time. Below 0 counts as 0.
  float pitch = 1.0f;
  bool loop = false;
  // Music is played at the player's music level, everything else at the effects level.
  bool music = false;
  bool playOnAwake = false;

  // Clamped to 0..1.
  void setVolume(float volume);
  float volume() const { return volume_; }
  // Changing the clip stops the source's own playback.
  void setClip(std::shared_ptr<const SoundClip> newClip);

  // From the start, or from the position set while stopped; restarts when already playing.
  void play();
  void playDelayed(float seconds);
  // Plays `oneShot` once over whatever the source plays, at `volumeScale` of its volume.
  void playOneShot(std::shared_ptr<const SoundClip> oneShot, float volumeScale = 1.0f);
  // Stops the clip and every one-shot.
  void stop();
  // True while the clip plays or waits for its delay, or while a one-shot sounds.
  bool isPlaying() const;
  // Playback position of the source's own clip, in seconds.
  float time() const;
  void setTime(float seconds);

  struct Voice {
    std::shared_ptr<const SoundClip> clip;
    double position = 0;  // seconds
    float volume = 1;
    bool loop = false;
    // The playback rate: the source's pitch times this playing's own variation (see the clip's
    // `pitchVariation`).
    float pitch = 1;
    // Tells one playing from another: a new play() or one-shot gets a new id.
    uint64_t id = 0;
  };
  // What sounds now, for a mixer: the clip first (if playing), then the one-shots.
  std::vector<Voice> voices() const;
  // Moves playback on by `seconds` of real time (called by the audio module).
  void advance(float seconds);

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  bool canPlay(const std::shared_ptr<const SoundClip>& what, const char* action);
  struct OneShot {
    Voice voice;
    int64_t startFrame = 0;
  };
  int64_t frame() const;
  // A new playing of `what`: its id and its pitch variation.
  std::pair<uint64_t, float> newPlaying(const SoundClip& what);

  float volume_ = 1.0f;
  bool playing_ = false;
  bool waiting_ = false;
  double delay_ = 0;
  double position_ = 0;
  double startAt_ = 0;
  int64_t startFrame_ = -1;
  uint64_t playId_ = 0;
  float playPitch_ = 1;
  std::vector<OneShot> oneShots_;
};

// Moves every source on, and keeps the clips loaded from files (one copy per path).
class AudioModule : public EngineModule {
 public:
  explicit AudioModule(Engine& engine) : engine_(engine) {}
  void add(SoundSource& source);
  // Loads and renders once per path; throws EngineError on bad data.
  std::shared_ptr<const SoundClip> clip(const std::string& path);
  // Numbers each playing in this engine, in the order they start.
  uint64_t nextPlaying() { return ++playings_; }
  ModuleOrder order() const override { return ModuleOrder::Sound; }
  void lateFrame(float deltaTime) override;
  void sceneUnloading(Scene&) override { sources_.clear(); }

 private:
  Engine& engine_;
  std::vector<Ref<SoundSource>> sources_;
  std::map<std::string, std::shared_ptr<const SoundClip>> clips_;
  uint64_t playings_ = 0;
};

}  // namespace tl
