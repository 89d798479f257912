#pragma once
// Models from glTF 2.0 files (.gltf with its buffers beside it or embedded, or .glb), so that art
// can come from any modelling tool. A model is a tree of named parts, each with its local pose,
// an optional mesh and the base colour of its material, plus the file's animations as a clip set:
// every channel moves one part (node animation), and a clip's tracks name their part by its path
// of node names from the model's top ("Body/ArmL"), as the engine's own clip files do.
//
// glTF is right-handed with the model's right along -X; the engine is left-handed with +X right.
// Loading mirrors X (positions, rotations and triangle winding), so a model faces +Z in both.
// What the engine cannot show is refused rather than guessed: skins, morph targets, primitives
// other than triangles, cubic-spline keys. Errors are EngineError naming the file and the field
// ("meshes[0].primitives[1].mode: only triangles (4) are drawn").
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Color.h"
#include "platform/render/Mesh.h"

namespace tl {

struct ModelPart {
  std::string name;
  std::string path;  // node names from the model's top, "/"-joined
  int parent = -1;   // index into Model::parts; parents come before their children
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1.0f};
  std::shared_ptr<Mesh> mesh;  // null for a part that only carries others
  Color color{1, 1, 1, 1};
  std::string materialName;
};

struct Model {
  std::string source;
  std::vector<ModelPart> parts;
  std::shared_ptr<const AnimationSet> animations;  // empty set when the file has none
};

std::shared_ptr<const Model> loadModel(const std::filesystem::path& file);

bool isModelFile(const std::string& path);

}  // namespace tl
