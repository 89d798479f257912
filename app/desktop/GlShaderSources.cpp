/*
 * Three vertex and fragment pairs, kept as GLSL text. The lit and the depth vertex shader each
 * paste in TL_BEND_GLSL, so both place a vertex through the same worldPosition(): instance matrix
 * first, then the bend in world space. The lit fragment shader looks its bent position up in the
 * shadow map, so a change to only one of the two placements would pull shadows away from their
 * meshes. The flat pair stands apart: it takes finished world positions and reads a colour at
 * attribute location 1, where the mesh shaders expect the first matrix column.
 */
#include "GlShaderSources.h"

namespace desktop::shaders {

// Shared by the lit and the depth pass: the per-instance model transform and the curved-world
// bend. Meshes are drawn instanced; every instance brings its transform (and, in the lit pass,
// its surface) as vertex attributes.
#define TL_BEND_GLSL                                                        \
  "layout(location = 0) in vec3 aPosition;\n"                              \
  "layout(location = 1) in vec4 iModel0;\n"                                \
  "layout(location = 2) in vec4 iModel1;\n"                                \
  "layout(location = 3) in vec4 iModel2;\n"                                \
  "layout(location = 4) in vec4 iModel3;\n"                                \
  "uniform int uCurved;\n"                                                 \
  "uniform vec3 uCurveCenter;\n"                                           \
  "uniform vec3 uCurveDirection;\n"                                        \
  "uniform float uCurvePower;\n"                                           \
  "uniform float uCurveOffset;\n"                                          \
  "vec3 bend(vec3 world) {\n"                                              \
  "  if (uCurved == 0) return world;\n"                                    \
  "  vec3 rel = world - uCurveCenter;\n"                                   \
  "  float along = length(uCurveDirection) > 1e-5\n"                       \
  "      ? dot(rel, normalize(uCurveDirection)) : length(rel.xz);\n"       \
  "  float d = max(along - uCurveOffset, 0.0);\n"                          \
  "  world.y -= uCurvePower * d * d * 0.01;\n"                             \
  "  return world;\n"                                                      \
  "}\n"                                                                    \
  "vec3 worldPosition() {\n"                                               \
  "  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);\n"             \
  "  return bend((model * vec4(aPosition, 1.0)).xyz);\n"                   \
  "}\n"

// The version line has to come first and end in a newline, before the pasted bend code. The bend
// lowers a vertex by the square of its distance past uCurveOffset: with power 2, offset 10 and a
// distance of 30, d is 20 and y drops by 2 * 400 * 0.01 = 8, while anything nearer than 10 stays
// put. vLight is made from the bent position and left undivided; the fragment shader divides by w.
// The surface values are flat because they belong to the instance and need no interpolation.
const char* const kLitVertex = "#version 330 core\n" TL_BEND_GLSL
    "layout(location = 5) in vec4 iColor;\n"
    "layout(location = 6) in vec4 iEmission;\n"
    "layout(location = 7) in vec2 iSurface;\n"
    "uniform mat4 uViewProjection;\n"
    "uniform mat4 uLightViewProjection;\n"
    "out vec3 vWorld;\n"
    "out vec4 vLight;\n"
    "flat out vec4 vColor;\n"
    "flat out vec3 vEmission;\n"
    "flat out vec2 vSurface;\n"
    "void main() {\n"
    "  vec3 world = worldPosition();\n"
    "  vWorld = world;\n"
    "  vLight = uLightViewProjection * vec4(world, 1.0);\n"
    "  vColor = iColor;\n"
    "  vEmission = iEmission.rgb;\n"
    "  vSurface = iSurface;\n"
    "  gl_Position = uViewProjection * vec4(world, 1.0);\n"
    "}\n";

// Faces are shaded flat: the normal comes from the screen-space derivatives of the position, turned
// toward the camera so either winding lights the same way.
const char* const kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vLight;
flat in vec4 vColor;
flat in vec3 vEmission;
flat in vec2 vSurface;  // glossiness, metallic
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uShadows;  // 0 off, 1 hard, 2 soft
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float lightVisible(float facing) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float bias = mix(0.004, 0.0008, facing);
  p.z -= bias;
  if (uShadows == 1) return texture(uShadowMap, p);
  // Two filtered taps on a diagonal: each compares and blends a 2 x 2 block, so the edge fades
  // over 3 texels at half the cost of four taps (the software renderer pays for every tap).
  vec2 texel = 0.75 / vec2(textureSize(uShadowMap, 0));
  float sum = texture(uShadowMap, vec3(p.xy + vec2(-texel.x, -texel.y), p.z));
  sum += texture(uShadowMap, vec3(p.xy + vec2(texel.x, texel.y), p.z));
  return sum * 0.5;
}

void main() {
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  vec3 toCamera = normalize(uCameraPos - vWorld);
  if (dot(n, toCamera) < 0.0) n = -n;
  vec3 toLight = normalize(-uLightDir);
  float facing = max(dot(n, toLight), 0.0);
  float visible = facing > 0.0 ? lightVisible(facing) : 1.0;
  float diffuse = facing * visible;
  float gloss = vSurface.x, metallic = vSurface.y;
  vec3 h = normalize(toLight + toCamera);
  float specular = pow(max(dot(n, h), 0.0), mix(4.0, 64.0, gloss)) * gloss * 0.25 * visible;
  vec3 base = vColor.rgb * (1.0 - 0.5 * metallic);
  vec3 specularColor = mix(vec3(1.0), vColor.rgb, metallic);
  vec3 lit = base * (uAmbient + uLightColor * diffuse) + uLightColor * specularColor * specular + vEmission;
  fragColor = vec4(lit, vColor.a);
}
)";

// Reads only the shared locations 0 to 4, so an instance buffer laid out for the lit pass fits
// here too. For shadow lookups to match, uViewProjection must hold the matrix the lit pass
// receives as uLightViewProjection, and the curve uniforms must be equal in both.
const char* const kDepthVertex = "#version 330 core\n" TL_BEND_GLSL
    "uniform mat4 uViewProjection;\n"
    "void main() { gl_Position = uViewProjection * vec4(worldPosition(), 1.0); }\n";

// Depth is written from gl_Position without any help from this stage, so main stays empty. No
// colour output is declared, so a colour buffer attached to this pass would receive undefined
// values.
const char* const kDepthFragment = "#version 330 core\nvoid main() {}\n";

// Positions arrive in world space: there is no instance matrix and no bend, so this geometry stays
// straight even beside curved meshes. The colour is per vertex and not flat, so it blends across a
// triangle or along a line.
const char* const kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Alpha is passed on untouched; whether it blends depends on the GL state at the draw call. vColor
// must keep the type it has in kFlatVertex or the program will not link.
const char* const kFlatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace desktop::shaders
