#pragma once
// Value types that level data can hold beside plain numbers, strings and glm vectors.
#include "platform/core/Color.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/Ref.h"

namespace tl {

class Component;
class GameObject;
class Scene;


// A set of layers by bit (bit n is layer n).
struct LayerMask {
  uint32_t bits = 0;
  bool contains(int layer) const { return (bits >> (layer & 31)) & 1u; }
  bool operator==(const LayerMask&) const = default;
};

// A path under the content folder to a file that some part of the engine reads itself
// (material, sound, animation set).
struct AssetPath {
  std::string path;
  bool operator==(const AssetPath&) const = default;
};

namespace data {
class TemplateAsset;
}

// A spawn template: "templates/Bullet.json".
struct TemplateRef {
  std::string path;
  std::shared_ptr<const data::TemplateAsset> asset;
  explicit operator bool() const { return asset != nullptr; }
  // A copy of the template as a new root at `position`, identity rotation, under `parent`.
  GameObject& instantiate(Scene& scene, const Vec3& position, GameObject* parent = nullptr) const;
  // As above with the rotation the template's root was authored with.
  GameObject& instantiateWithOwnRotation(Scene& scene, const Vec3& position, GameObject* parent = nullptr) const;
  GameObject& instantiate(Scene& scene, const Vec3& position, const Quat& rotation, GameObject* parent) const;
};

// A shared settings asset of registered type T, loaded once per process.
template <class T>
struct SettingsRef {
  std::string path;
  std::shared_ptr<T> asset;
  T* operator->() const { return asset.get(); }
  T& operator*() const { return *asset; }
  explicit operator bool() const { return asset != nullptr; }
};

}  // namespace tl
