#pragma once
// Who holds a barracks, and what the barracks win check reads of one. The barracks' spawner
// (`BanditSpawnController`) names the enumeration as its own `BarracksOwner` and answers
// `CurrentBarracksOwner()`.
#include <cstdint>

namespace territory {

enum class BarracksOwner : int32_t { None = 0, Player = 1, Enemy = 2 };

const char* barracksOwnerName(BarracksOwner owner);

class BarracksOwnerSource {
 public:
  virtual ~BarracksOwnerSource() = default;
  virtual BarracksOwner CurrentBarracksOwner() const = 0;
};

}  // namespace territory
