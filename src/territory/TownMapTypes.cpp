/*
 * Makes the campaign map and the new-town pop-up known to the level-data registry, tying their
 * data names to class members with a help text for each field.
 */
#include "territory/TownMapTypes.h"

#include "platform/data/Registry.h"
#include "territory/MapTownsColoring.h"
#include "territory/NewTownPopUP.h"

namespace territory {

void registerTownMapTypes() {
  tl::reg::type<MapTownsColoring>("MapTownsColoring",
                                  "the campaign map: its children are towns, theirs the regions, one per level")
      .field("conquerColor", &MapTownsColoring::conquerColor, "colour of a conquered region")
      .field("isEndScreen", &MapTownsColoring::isEndScreen, "on the level-complete screen: colours the region in")
      .field("particleStars", &MapTownsColoring::particleStars, "stars played on the region just conquered");
  // previousTime and isOpen_ are left out because they are run state that the pop-up sets itself.
  // ClosePopUp is registered as an operation, which lets the pop-up's button name it in level
  // data; renaming that string would cut the button off.
  tl::reg::type<NewTownPopUP>("NewTownPopUP", "announces a new town at its first level and pauses until closed")
      .field("_refreshCitiesLvls", &NewTownPopUP::_refreshCitiesLvls, "the town borders (RefreshCitiesLvls)")
      .field("background", &NewTownPopUP::background, "the pop-up, hidden until it opens")
      .field("firstTownElements", &NewTownPopUP::firstTownElements, "shown with the first new town")
      .field("secondTownElements", &NewTownPopUP::secondTownElements, "shown with the second new town")
      .op("ClosePopUp", &NewTownPopUP::ClosePopUp);
}

}  // namespace territory
