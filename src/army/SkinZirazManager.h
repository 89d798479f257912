#pragma once
// The army's look by rank: of its children (alternative models) the one at the army rank count is
// shown; past the last one the last stays shown.
#include <vector>

#include "platform/scene/Component.h"

namespace army {

class SkinZirazManager final : public tl::Component {
 public:
  std::string_view typeName() const override { return "SkinZirazManager"; }
  int CurrentSkin() const { return currentSkin; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void showSkin(int n);
  std::vector<tl::Ref<tl::GameObject>> skins;
  int currentSkin = 0;
  int previousSkin = -1;
};

}  // namespace army
