// UI pictures: PNG files decoded to RGBA, and the clear errors for files that are missing or broken.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "TempDir.h"
#include "platform/core/Error.h"
#include "platform/data/DataFixture.h"
#include "platform/ui/UiTexture.h"

namespace {

namespace fs = std::filesystem;

struct TempDir : testing_support::TempDir {
  TempDir() : testing_support::TempDir("turfline-ui") {}
  std::string file(const std::string& name) const { return (path() / name).string(); }
};

// Expects four bytes per pixel, so rgba must hold w * h * 4 bytes, with rows w * 4 bytes apart. A
// failed write is recorded as a test failure, yet the path is returned and the test goes on.
std::string writePng(const TempDir& dir, const std::string& name, int w, int h, const std::vector<unsigned char>& rgba) {
  const std::string file = dir.file(name);
  EXPECT_NE(stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4), 0);
  return file;
}

// Binary mode keeps the bytes exactly as stored on every platform. A file that does not open gives
// an empty vector.
std::vector<char> readBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on file
// before a loader opens it. An existing file is replaced.
void writeBytes(const std::string& file, const std::vector<char>& bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(UiTexture, DecodesAPngToRgbaRowsFromTheTop) {
  TempDir dir;
  // Two pixels wide, two high: red, green over blue, half-clear white.
  const std::vector<unsigned char> rgba{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  auto texture = tl::loadUiTexture(writePng(dir, "four.png", 2, 2, rgba));
  EXPECT_EQ(texture->width, 2);
  EXPECT_EQ(texture->height, 2);
  // Row order shows in the bytes: red and green come first, while a bottom-up decoder would start
  // with blue. The last alpha, 128, must come back with its white still at 255, so colours are not
  // multiplied by alpha.
  EXPECT_EQ(texture->rgba, rgba);
}

TEST(UiTexture, RefusesFilesThatAreNotAUsablePngNamingTheFile) {
  TempDir dir;
  const std::string good = writePng(dir, "good.png", 4, 4, std::vector<unsigned char>(64, 200));
  std::vector<char> bytes = readBytes(good);
  // Forty bytes hold the 8-byte PNG signature, the 25-byte header chunk and 7 bytes of what
  // follows. The file is thus recognised as a PNG and fails only later, in decoding.
  writeBytes(dir.file("cut.png"), std::vector<char>(bytes.begin(), bytes.begin() + 40));
  writeBytes(dir.file("text.png"), {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
  // One pixel too wide and a single row high, which keeps the buffer small. The expected text
  // below has 2048 written out and does not follow the constant.
  writePng(dir, "wide.png", tl::kMaxUiTextureSide + 1, 1, std::vector<unsigned char>((tl::kMaxUiTextureSide + 1) * 4, 9));
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"absent.png", "cannot open the image"},
      {"text.png", "not a PNG image"},
      {"cut.png", "does not decode"},
      {"wide.png", "at most 2048 on a side"},
  };
  for (const Case& c : cases) {
    try {
      tl::loadUiTexture(dir.file(c.file));
      // Reached only if nothing was thrown. It does not end the test, so the remaining cases still
      // run.
      ADD_FAILURE() << c.file << " loaded";
    } catch (const tl::EngineError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(dir.file(c.file)), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

// The game's own content, copied so that a picture can be taken away or broken.
class UiTextureContent : public data_test::DataFixture {
  std::string source() const override { return TURFLINE_CONTENT_DIR; }
};

TEST_F(UiTextureContent, AMissingOrBrokenPictureNamesTheFileTheObjectAndTheField) {
  // The pub's pay zone shows the gun picture while it can be paid into.
  const std::string zone = "templates/zones/PubZone.json";
  struct Case {
    const char* what;
    // Run inside the loop and not when the table is built, so the second case puts a bad file
    // where the first removed one.
    std::function<void()> breakIt;
    const char* message;
  } cases[] = {
      {"missing", [&] { fs::remove(fs::path(dir()) / "ui/gun.png"); }, "missing image file 'ui/gun.png'"},
      {"broken", [&] { write("ui/gun.png", "not a picture"); }, "image 'ui/gun.png' does not load"},
  };
  for (const Case& c : cases) {
    tl::data::resetLibraries();
    c.breakIt();
    try {
      lib().loadTemplate(zone);
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const tl::data::DataError& e) {
      bool found = false;
      // One single problem must match on file, object, field and message together. Other problems
      // may be reported beside it.
      for (auto& p : e.problems())
        found = found || (p.file == zone && p.object.find("/Buy") != std::string::npos && p.field == "Image.texture" &&
                          p.message.find(c.message) != std::string::npos);
      EXPECT_TRUE(found) << c.what << " gave:\n" << e.what();
    }
  }
}

}  // namespace
