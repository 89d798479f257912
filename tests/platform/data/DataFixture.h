#pragma once
// A private copy of the test content folder in a temporary directory, with fresh libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "TestTypes.h"
#include "game/GameRegistration.h"
#include "platform/data/Content.h"

namespace data_test {

class DataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    tl::registerPlatformTypes();
    game::registerGameTypes();
    registerTestTypes();
    tl::data::resetLibraries();
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("turfline-data-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::copy(source(), dir_, std::filesystem::copy_options::recursive);
  }
  void TearDown() override {
    tl::data::resetLibraries();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The folder copied into the temporary one.
  virtual std::string source() const { return TURFLINE_TEST_SCENES_DIR; }

  std::string dir() const { return dir_.string(); }
  tl::data::ContentLibrary& lib() { return tl::data::library(dir()); }
  std::string read(const std::string& rel) const {
    std::ifstream in(dir_ / rel);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void write(const std::string& rel, const std::string& text) const {
    std::filesystem::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel) << text;
  }
  // Replaces the first `from` in a file; the test fails when it is not there.
  void replace(const std::string& rel, const std::string& from, const std::string& to) const {
    std::string text = read(rel);
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << rel << " has no " << from;
    write(rel, text.replace(at, from.size(), to));
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace data_test
