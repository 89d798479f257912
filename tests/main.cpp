#include <gtest/gtest.h>

#include <cstdlib>

#include "TempDir.h"
#include "game/GameRegistration.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Nothing a test runs (this binary or the turfline binary it starts) may reach the user's
  // data directory or settings: the defaults point into temporary directories.
  testing_support::TempDir userData("turfline-user-data");
  setenv("XDG_DATA_HOME", userData.path().c_str(), 1);
  // Nor the user's settings file.
  testing_support::TempDir userConfig("turfline-user-config");
  setenv("XDG_CONFIG_HOME", userConfig.path().c_str(), 1);
  game::registerGameTypes();
  return RUN_ALL_TESTS();
}
