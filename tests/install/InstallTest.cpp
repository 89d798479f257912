// The game installed as a user installs it: `cmake --install` into a prefix, and the Debian
// package unpacked. The installed binary has no source tree to fall back to, so a win shows it
// found the content installed beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunBinary.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CommandResult;
using testing_support::shell;
using testing_support::TempDir;

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// The installed binary at `prefix` plays level 1 with the built-in player to a win.
void expectInstalledGameWins(const fs::path& prefix, const fs::path& data) {
  CommandResult r = shell("env -u TURFLINE_CONTENT " + quoted(prefix / "bin/turfline") +
                          " run --headless --autoplay --level 1 --log-level info --data-dir " + quoted(data));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("turfline: won at game time"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("content: " + (prefix / "share/turfline/content").string() + " (beside the binary)"), std::string::npos)
      << r.out;
}

TEST(Install, TheInstalledGameFindsItsContentBesideItAndWins) {
  TempDir root;
  const fs::path prefix = root / "prefix";
  CommandResult r = shell(std::string(TURFLINE_CMAKE) + " --install " + quoted(TURFLINE_BUILD_DIR) + " --prefix " + quoted(prefix));
  ASSERT_EQ(r.code, 0) << r.out;
  const char* installed[] = {"bin/turfline",
                             "share/turfline/content/build.json",
                             "share/applications/org.turfline.Turfline.desktop",
                             "share/icons/hicolor/256x256/apps/org.turfline.Turfline.png",
                             "share/metainfo/org.turfline.Turfline.metainfo.xml",
                             "share/doc/turfline/LICENSE",
                             "share/doc/turfline/LICENSES.md"};
  for (const char* file : installed) EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file << "\n" << r.out;

  expectInstalledGameWins(prefix, root / "data");

  // The same binary anywhere else finds no content, and says where it looked: beside itself
  // only, never the source tree it was built from.
  fs::create_directories(root / "elsewhere" / "bin");
  fs::copy_file(prefix / "bin/turfline", root / "elsewhere/bin/turfline");
  r = shell("env -u TURFLINE_CONTENT " + quoted(root / "elsewhere/bin/turfline") + " run --headless --frames 1 --data-dir " +
            quoted(root / "data2"));
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("no content folder found; looked at " + (root / "elsewhere/share/turfline/content").string() +
                       " (beside the binary); none"),
            std::string::npos)
      << r.out;

  r = shell("desktop-file-validate " + quoted(prefix / installed[2]));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, "") << "desktop-file-validate warns";
  r = shell("appstreamcli validate --no-net " + quoted(prefix / installed[4]));
  EXPECT_EQ(r.code, 0) << r.out;
}

TEST(Install, TheDebianPackageNamesItsDependenciesAndItsUnpackedGameWins) {
  TempDir root;
  CommandResult r = shell(std::string(TURFLINE_CPACK) + " -G DEB --config " + quoted(fs::path(TURFLINE_BUILD_DIR) / "CPackConfig.cmake") +
                          " -B " + quoted(root / "package"));
  ASSERT_EQ(r.code, 0) << r.out;
  fs::path deb;
  for (const auto& entry : fs::directory_iterator(root / "package"))
    if (entry.path().extension() == ".deb") deb = entry.path();
  ASSERT_FALSE(deb.empty()) << r.out;

  r = shell("dpkg-deb --field " + quoted(deb) + " Package Depends Recommends");
  ASSERT_EQ(r.code, 0) << r.out;
  for (const char* named : {"Package: turfline", "libsdl2", "libbullet", "libsqlite3", "libepoxy", "libgl1", "fonts-dejavu-core"})
    EXPECT_NE(r.out.find(named), std::string::npos) << named << " is not named:\n" << r.out;

  r = shell("dpkg-deb -x " + quoted(deb) + " " + quoted(root / "unpacked"));
  ASSERT_EQ(r.code, 0) << r.out;
  expectInstalledGameWins(root / "unpacked/usr", root / "data");
}

}  // namespace
