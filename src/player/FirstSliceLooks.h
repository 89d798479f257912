#pragma once
// How the first playable slice looks: flat-coloured meshes for the characters, the ground, the
// base building and the camera's light. Kept apart from the slice's physics (the render and the
// physics layers each have their own box type).
#include <string>

#include "platform/core/Color.h"
#include "platform/scene/GameObject.h"

namespace player::looks {

inline const tl::Color kLeaderBlue{0.15f, 0.35f, 0.95f, 1};
inline const tl::Color kEnemyRed{0.9f, 0.1f, 0.08f, 1};
inline const tl::Color kGroundGrey{0.45f, 0.47f, 0.45f, 1};

// Body (with head and arms) and legs, as the character clips pose them; the body's renderer
// carries the damage flash of the given side.
void characterFigure(tl::GameObject& fighter, tl::Color colour, bool enemy);
void ground(tl::Scene& scene, float size);
void sun(tl::Scene& scene);
void camera(tl::GameObject& camera);
// A house of wall, glass and roof slots under `models`; returns it.
tl::GameObject& house(tl::GameObject& models, const std::string& contentDir);
// The base colouring's materials.
void baseMaterials(tl::Component& controller, const std::string& contentDir);
// The leader's floating bar: a world canvas above it with a fill image; returns the fill object.
tl::GameObject& healthBar(tl::GameObject& leader);
// The on-screen joystick in the lower part of the screen.
tl::GameObject& hudJoystick(tl::Scene& scene);

}  // namespace player::looks
