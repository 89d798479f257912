#pragma once
// The new-rank pop-up. A count upgrade that earns a new rank opens it and pauses the game (time
// scale 0, which stops the payment run too); its button closes it and gives the time back.
#include "platform/scene/Component.h"

namespace army {

class PopUpRanksManager final : public tl::Component {
 public:
  std::string_view typeName() const override { return "PopUpRanksManager"; }

  // Level data
  tl::Ref<tl::GameObject> popUpUIImage;

  // Opens the pop-up (pausing) or closes it (resuming); the pop-up's button calls it.
  void PopUpZirazNextRank();
  bool IsPressed() const { return isPressed; }

 protected:
  void onStart() override;
  void onDestroy() override;

 private:
  tl::Routine startUp();
  bool isPressed = false;
  float previousTime = 1;
};

}  // namespace army
