#pragma once
// Marks static ground for the navigation mesh built when the scene loads: a walkable plane or
// box, or a box that blocks walking. Later changes do nothing until the mesh is rebuilt.
#include <string>

#include "platform/navigation/NavGeometry.h"
#include "platform/scene/Component.h"

namespace tl {

class NavSurface : public Component {
 public:
  std::string_view typeName() const override { return "NavSurface"; }

  // Local centre and full size; a size with no height is a flat plane. Scaled by the object.
  Vec3 center{0.0f};
  Vec3 size{10.0f, 0.0f, 10.0f};
  // Blocks walking instead of carrying it.
  bool obstacle = false;

  void addTo(NavGeometry& geometry) const;
};

}  // namespace tl
