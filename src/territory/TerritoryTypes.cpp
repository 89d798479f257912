#include "territory/TerritoryTypes.h"

#include "platform/audio/SoundSource.h"
#include "platform/data/Registry.h"
#include "territory/ConquerBaseContoller.h"
#include "territory/PaymentHouseHandler.h"

namespace territory {

namespace {

using C = ConquerBaseContoller;
using PathField = std::string C::*;
using MaterialField = tl::MaterialPtr C::*;

// The base's looks are material files under materials/, loaded with the scene.
template <PathField path>
std::string materialPath(const C& c) {
  return c.*path;
}
template <PathField pathField, MaterialField material>
void loadMaterial(C& c, const std::string& path, const std::string& file) {
  c.*pathField = path;
  c.*material = file.empty() ? nullptr : tl::materials::load(file);
}
template <PathField pathField, MaterialField material>
void copyMaterial(const C& from, C& to) {
  to.*pathField = from.*pathField;
  to.*material = from.*material;
}

}  // namespace

void registerTerritoryTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  using tl::reg::type;
  type<ConquerBaseContoller>("ConquerBaseContoller", "an enemy base: conquered when its last guard is gone, then pays its income")
      .property("isConquered", &C::IsConquered, &C::setIsConquered, "the base belongs to the player (a depot starts so)")
      .field("enemyParent", &C::enemyParent, "the base's guard group: its children are the guards")
      .asset("playerMatFile", "material", materialPath<&C::playerMatFile>, loadMaterial<&C::playerMatFile, &C::playerMat>,
             copyMaterial<&C::playerMatFile, &C::playerMat>, "look of a conquered base")
      .asset("enemyMatFile", "material", materialPath<&C::enemyMatFile>, loadMaterial<&C::enemyMatFile, &C::enemyMat>,
             copyMaterial<&C::enemyMatFile, &C::enemyMat>, "look of an enemy base")
      .asset("buildingWallMatFile", "material", materialPath<&C::buildingWallMatFile>,
             loadMaterial<&C::buildingWallMatFile, &C::buildingWallMat>,
             copyMaterial<&C::buildingWallMatFile, &C::buildingWallMat>, "material of the house wall")
      .field("buildingModelsParent", &C::buildingModelsParent, "parent of the building models; the last active one is used")
      .field("paymentPoint", &C::paymentPoint, "the payment point (PaymentHouseHandler); dollars land there")
      .field("collectableMoney", &C::collectableMoney, "the collectable dollar")
      .field("timeOfGettingMoney", &C::timeOfGettingMoney, "seconds; kept for the level data, read by nothing")
      .field("numberOfDollars", &C::numberOfDollars, "income: paid as numberOfDollars / 5 dollars worth 5")
      .field("audioOfConquering", &C::audioOfConquering, "conquest sound, optional");
  type<PaymentHouseHandler>("PaymentHouseHandler", "a base's payment point: the leader walking in collects the dollars lying there")
      .field("paymentNumber", &PaymentHouseHandler::paymentNumber, "kept for the level data, read by nothing");
}

}  // namespace territory
