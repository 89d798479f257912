/*
 * Describes the sound cues and the scenery behaviours to the level-data registry, giving each type
 * a name, a help text and access to the members that data may set. Plain members go in through
 * field(), while the clips go in through asset() with their own read, write and copy functions.
 * The two bend feeders get their material field from one template helper.
 */
#include "effects/EffectsTypes.h"

#include "effects/ArrowRotator.h"
#include "effects/DepthTextureEnabler.h"
#include "effects/GatesRotator.h"
#include "effects/MeshWave.h"
#include "effects/NavMeshObstacleEnabler.h"
#include "effects/RoundMesh.h"
#include "framework/SoundCues.h"
#include "platform/audio/SoundSource.h"
#include "platform/data/Registry.h"
#include "platform/render/Material.h"

namespace effects {

namespace {

// A template, since RoundMesh and RoundMeshV2 share no base that holds Material; the builder is
// returned so that the caller can chain its other fields.
template <class C>
tl::reg::TypeBuilder<C> bendMaterial(tl::reg::TypeBuilder<C> b) {
  b.field("Material", &C::Material, "the shared curved-world material written every frame");
  return b;
}

void registerSoundCues() {
  auto cues = tl::reg::type<game::SoundCues>("SoundCues", "plays the sounds of hits, falls, captures, wins and losses");
  // Position i here is also the index into clipFiles and clips, so both lists must keep the order
  // of the cues. With kCueCount raised and no text added, the new entries would be null pointers.
  const char* names[game::kCueCount] = {"hitSound", "deathSound", "captureSound", "winSound", "loseSound"};
  const char* helps[game::kCueCount] = {"a fighter hit and still standing", "a fighter falling", "a barracks taken by the player",
                                  "the level won", "the level lost"};
  for (size_t i = 0; i < game::kCueCount; ++i) {
    // The lambdas take i by value, so each keeps its own index after the loop moves on.
    cues.asset(
        names[i], "sound", [i](const game::SoundCues& c) { return c.clipFiles[i]; },
        [i](game::SoundCues& c, const std::string& path, const std::string& file) {
          // The path is kept for the getter to hand back, while file is what the clip is loaded
          // from; an empty file clears the clip but still records the path.
          c.clipFiles[i] = path;
          c.clips[i] = file.empty() ? nullptr : c.engine().moduleOrAdd<tl::AudioModule>().clip(file);
        },
        [i](const game::SoundCues& from, game::SoundCues& to) {
          // Path and clip are copied together, so the copy reports the clip it holds and needs no
          // load of its own.
          to.clipFiles[i] = from.clipFiles[i];
          to.clips[i] = from.clips[i];
        },
        helps[i]);
  }
  cues.field("hitVolume", &game::SoundCues::hitVolume, "loudness of a hit, 0 to 1")
      .field("deathVolume", &game::SoundCues::deathVolume, "loudness of a fall, 0 to 1")
      .field("hitInterval", &game::SoundCues::hitInterval, "seconds at least between two hit sounds");
}

}  // namespace

void registerEffectsTypes() {
  registerSoundCues();
  static bool done = false;
  // The flag lives across calls, so the registrations below it run once per process.
  if (done) return;
  done = true;
  tl::reg::type<GatesRotator>("GatesRotator", "a gate that swings open once this level's count upgrades are all bought")
      .field("angle", &GatesRotator::angle, "degrees about Y the gate turns to");
  tl::reg::type<MeshWave>("MeshWave", "waves its object's mesh (water, flag cloth) with a sine and a walking wind noise")
      .field("scale", &MeshWave::scale, "height of the sine wave")
      .field("speed", &MeshWave::speed, "speed of the sine wave")
      .field("noiseStrength", &MeshWave::noiseStrength, "how far the wind noise pushes along Z")
      .field("windSpeed", &MeshWave::windSpeed, "how fast the wind noise walks, a second")
      .field("noiseWalk", &MeshWave::noiseWalk, "where the wind noise starts");
  bendMaterial(tl::reg::type<RoundMesh>("RoundMesh", "feeds the curved-world bend along a direction"))
      .field("Center", &RoundMesh::Center, "the bend's centre (its local position)")
      .field("Power", &RoundMesh::Power, "bend strength")
      .field("Direction", &RoundMesh::Direction, "the direction distances are measured along");
  bendMaterial(tl::reg::type<RoundMeshV2>("RoundMeshV2", "feeds the curved-world bend across the ground"))
      .field("Center", &RoundMeshV2::Center, "the bend's centre (its local position)")
      .field("Power", &RoundMeshV2::Power, "bend strength")
      .field("Offset", &RoundMeshV2::Offset, "distance from the centre the bend starts at");
  tl::reg::type<DepthTextureEnabler>("DepthTextureEnabler", "makes the camera on its object keep the scene's depth");
  tl::reg::type<ArrowRotator>("ArrowRotator", "a marker arrow bobbing 2 units along world Z and back");
  tl::reg::type<NavMeshObstacleEnabler>("NavMeshObstacleEnabler",
                                        "switches on the navigation obstacle of a machine-gun post once its gunner falls")
      .field("pulemetMan", &NavMeshObstacleEnabler::pulemetMan, "the gunner");
}

}  // namespace effects
