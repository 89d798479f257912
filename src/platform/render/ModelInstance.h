#pragma once
// Shows a model file (ModelFile.h) on its object: when the object is first active, every part
// of the model becomes a child object with the part's name, pose and mesh, drawn in the colour
// of its glTF material (one shared material a glTF material). An AnimationController on the same
// object whose clips come from the same file then moves the parts by name.
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace tl {

struct Model;

class ModelInstance final : public Component {
 public:
  std::string_view typeName() const override { return "ModelInstance"; }

  std::string modelFile;  // the path level data named it by
  std::shared_ptr<const Model> model;
  bool castShadows = true;

  // The parts made (none before the object was first active, or without a model).
  int partsMade() const { return partsMade_; }

 protected:
  void onCreate() override;

 private:
  int partsMade_ = 0;
};

}  // namespace tl
