#pragma once
// The renderer's GLSL programs: the lit pass (flat shading, one directional light, shadows from
// its map), the depth pass that draws the shadow map, and the unlit pass of particles and lines.
// The lit and depth passes bend vertices the same way for curved-world materials.
namespace desktop::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;

}  // namespace desktop::shaders
