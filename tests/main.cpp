#include <gtest/gtest.h>

#include <cstdlib>

#include "TempDir.h"
#include "game/GameRegistration.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Nothing a test runs (this binary or the turfline binary it starts) may reach the user's
  // data directory: the default one points into a temporary directory.
  testing_support::TempDir userData("turfline-user-data");
  setenv("XDG_DATA_HOME", userData.path().c_str(), 1);
  game::registerGameTypes();
  return RUN_ALL_TESTS();
}
