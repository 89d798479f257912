// Level data names for the navigation components.
#include "platform/data/Registry.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavSurface.h"

namespace tl {

// Each entry pairs a data name with a member pointer, so the two can change separately: renaming a
// C++ member leaves its string alone, while changing a string changes the name level data has to
// use.
void registerNavigationTypes() {
  // The shape field of NavObstacle below has this type, so a new enumerator needs a pair here to
  // get a name in data.
  reg::enumeration<NavObstacleShape>("NavObstacleShape", {{"cylinder", NavObstacleShape::cylinder}, {"box", NavObstacleShape::box}});

  reg::type<NavAgent>("NavAgent", "walker steered along the navigation mesh")
      .field("speed", &NavAgent::speed, "top speed, units per second")
      .field("acceleration", &NavAgent::acceleration, "units per second squared")
      .field("radius", &NavAgent::radius, "how wide the agent keeps clear")
      .field("height", &NavAgent::height, "agent height")
      .field("stoppingDistance", &NavAgent::stoppingDistance, "stops this far short of the destination")
      .field("baseOffset", &NavAgent::baseOffset, "height of the object above the mesh")
      .field("updateRotation", &NavAgent::updateRotation, "turns the object toward where it walks")
      .field("angularSpeed", &NavAgent::angularSpeed, "turning speed, degrees per second");

  // The fields are bound per type, not per object, so the box's size and the cylinder's radius and
  // height are all present whichever shape is chosen.
  reg::type<NavObstacle>("NavObstacle", "moving obstacle that carves the navigation mesh")
      .field("shape", &NavObstacle::shape, "cylinder or box")
      .field("center", &NavObstacle::center, "centre in the object's frame")
      .field("size", &NavObstacle::size, "box size")
      .field("radius", &NavObstacle::radius, "cylinder radius")
      .field("height", &NavObstacle::height, "cylinder height");

  // A size of (10, 0, 10) describes a flat area of 10 by 10 units.
  reg::type<NavSurface>("NavSurface", "box of ground added to the navigation mesh")
      .field("center", &NavSurface::center, "centre in the object's frame")
      .field("size", &NavSurface::size, "extent; a height of 0 is a flat area")
      .field("obstacle", &NavSurface::obstacle, "blocks walking instead of adding ground");
}

}  // namespace tl
