#include <gtest/gtest.h>

#include "game/GameRegistration.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  game::registerGameTypes();
  return RUN_ALL_TESTS();
}
