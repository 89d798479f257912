// The one-way order of the source folders (docs/folders.md): every `#include` of a game header
// and every forward declaration of a game class under src/ points down the picture in that page,
// and no `std::function` static stands in for an include. The picture is the rule: the layers are
// read from it, so the page and the check cannot drift apart.

// GCC 12 with the sanitizers reports a false "may be used uninitialized" inside std::regex's
// compiler (libstdc++'s std::function internals); it must be silenced before any header.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// Checks the source tree as plain text, one line at a time, so nothing is preprocessed and a line
// inside an #if counts like any other. readLayers turns the picture into folder-to-layer numbers,
// readSources loads the files as lines, and Check::run holds the two against each other and
// returns its findings as messages. An empty result means the order is kept. The tests apply this
// to the repository itself and then to small trees in a temporary directory, with the layers still
// read from the real page. The content directory has to sit directly under the repository root,
// because the root is taken as its parent.
const fs::path kRepo = fs::path(TURFLINE_CONTENT_DIR).parent_path();

// Folder name -> layer (0 is the engine).
using Layers = std::map<std::string, int>;

// Reads the layers from the picture: lines such as "   10   |  attacks  vehicles  effects  |".
Layers readLayers(const fs::path& page) {
  // A page that cannot be opened reads as having no lines and gives an empty map, which the
  // picture test then reports as missing folders.
  std::ifstream in(page);
  // A row needs a number, a bar, the names and a second bar; other lines of the page are passed
  // over.
  static const std::regex row(R"(^\s*(\d+)\s*\|([^|]*)\|)");
  Layers layers;
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, row)) continue;
    std::istringstream names(m[2].str());
    for (std::string name; names >> name;) layers[name] = std::stoi(m[1].str());
  }
  return layers;
}

// The lines are kept in memory because Check::run goes over them twice.
struct Source {
  fs::path path;      // relative to the src folder
  std::string folder;  // its top folder
  std::vector<std::string> lines;
};

std::vector<Source> readSources(const fs::path& src) {
  std::vector<Source> out;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp" && ext != ".inl") continue;
    Source s;
    // Relative paths make a temporary tree report in the same form as the real src folder.
    s.path = fs::relative(entry.path(), src);
    // For a file lying directly in src the first path element is the file name itself, so it is
    // later reported as a folder that is not in the picture.
    s.folder = s.path.begin()->string();
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) s.lines.push_back(line);
    out.push_back(std::move(s));
  }
  // Directory iteration has no fixed order; sorting keeps the order of the reported problems the
  // same from run to run.
  std::sort(out.begin(), out.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
  return out;
}

// The namespace a line at file scope sits in: the last "namespace x {" opened at column 0 and not
// yet closed by a "}" at column 0.
class NamespaceTracker {
 public:
  // Takes the lines of one file in order; current() answers for the line fed last, so a caller
  // feeds a line before asking about it.
  void feed(const std::string& line) {
    static const std::regex open(R"(^namespace\s+([\w:]+)\s*\{)");
    std::smatch m;
    if (std::regex_search(line, m, open)) {
      // A namespace opened and closed on the same line is not pushed, since no later line would
      // close it.
      if (line.find('}') == std::string::npos) stack_.push_back(m[1].str());
    } else if (!line.empty() && line[0] == '}' && !stack_.empty()) {
      stack_.pop_back();
    }
  }
  std::string current() const { return stack_.empty() ? std::string() : stack_.back(); }

 private:
  std::vector<std::string> stack_;
};

struct Check {
  // Held by reference, so the map must outlive the Check; the tests keep it in a named local.
  const Layers& layers;

  // The index counts from 0 and editors count from 1: index 1 of territory/Up.cpp gives
  // "src/territory/Up.cpp:2: ".
  std::string where(const Source& s, size_t index) const {
    return "src/" + s.path.generic_string() + ":" + std::to_string(index + 1) + ": ";
  }
  std::string layerText(const std::string& folder) const {
    return folder + " (layer " + std::to_string(layers.at(folder)) + ")";
  }
  // Why `from` may not reach `to`, or empty when it may.
  std::string ruleBroken(const std::string& from, const std::string& to) const {
    if (from == to) return {};
    // at() throws for a folder without a layer, so callers pass only names known to be in the map.
    const int a = layers.at(from), b = layers.at(to);
    // The order of these tests picks the wording. platform (0) to framework (2) and ui (11) to
    // game (12) would also fail the general b > a test below, but the more specific rule is named
    // because it is asked first.
    if (layers.at("platform") == a) return "the engine (platform) never reaches game code";
    if (to == "game") return "nothing outside src/game reaches src/game";
    if (a == b) return "folders of one layer stay independent of each other";
    if (b > a) return "a folder reaches only folders below it";
    return {};
  }

  std::vector<std::string> run(const std::vector<Source>& sources) const {
    std::vector<std::string> problems;
    for (const Source& s : sources)
      if (!layers.count(s.folder))
        problems.push_back("src/" + s.path.generic_string() + ": the folder " + s.folder +
                           " is not in the picture of docs/folders.md");
    // Stops here because the steps below look up the layer of each source's folder with at(),
    // which would throw for an unknown one.
    if (!problems.empty()) return problems;

    // Where each class is defined: (namespace, name) -> folders.
    std::map<std::pair<std::string, std::string>, std::set<std::string>> definedIn;
    // Matches only at column 0, so indented nested classes are not recorded. After the name comes
    // a base list, an opening brace or the end of the line (brace on the next line); ":[^:]" takes
    // a single colon as a base list but refuses "A::B".
    static const std::regex definition(R"(^(?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::[^:]|\{|$))");
    // A separate first pass, because a forward declaration may stand in a file that sorts before
    // the one defining the class.
    for (const Source& s : sources) {
      NamespaceTracker ns;
      for (const std::string& line : s.lines) {
        ns.feed(line);
        std::smatch m;
        if (std::regex_search(line, m, definition) && line.find(';') == std::string::npos)
          definedIn[{ns.current(), m[1].str()}].insert(s.folder);
      }
    }

    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    // Unlike the definition pattern this allows leading spaces, so indented forward declarations
    // are checked too.
    static const std::regex forward(R"(^\s*(?:class|struct)\s+(\w+)\s*;)");
    // Also finds "inline static std::function<", because the search may start at the word "static"
    // anywhere in the line.
    static const std::regex functionStatic(R"(\bstatic\s+(?:inline\s+)?std::function\s*<)");
    for (const Source& s : sources) {
      NamespaceTracker ns;
      for (size_t i = 0; i < s.lines.size(); ++i) {
        const std::string& line = s.lines[i];
        ns.feed(line);
        std::smatch m;
        if (std::regex_search(line, m, include)) {
          fs::path target = m[1].str();
          // A path that climbs is resolved from the including file's folder: "../attacks/Mina.h"
          // in vehicles/Peer.cpp becomes "vehicles/../attacks/Mina.h" and then "attacks/Mina.h",
          // so its target folder is attacks.
          if (!target.empty() && target.begin()->string() == "..")
            target = (s.path.parent_path() / target).lexically_normal();
          // A bare name such as "Local.h" or <vector> counts as the file's own folder, which
          // ruleBroken lets pass.
          const std::string to = target.has_parent_path() ? target.begin()->string() : s.folder;
          if (!layers.count(to)) continue;  // a library header
          const std::string rule = ruleBroken(s.folder, to);
          if (!rule.empty())
            problems.push_back(where(s, i) + layerText(s.folder) + " includes \"" + m[1].str() + "\" of " +
                               layerText(to) + ": " + rule);
        } else if (std::regex_search(line, m, forward)) {
          auto found = definedIn.find({ns.current(), m[1].str()});
          // A class with no recorded definition cannot be placed in a layer, and one also defined
          // in this file's own folder is free to declare here.
          if (found == definedIn.end() || found->second.count(s.folder)) continue;
          std::string rule;
          std::string to;
          // The same namespace and name may be defined in several folders. One reachable folder is
          // enough to allow the declaration; if none is, the alphabetically first one is reported.
          for (const std::string& folder : found->second) {
            const std::string r = ruleBroken(s.folder, folder);
            if (r.empty()) {
              rule.clear();
              break;
            }
            if (rule.empty()) rule = r, to = folder;
          }
          if (!rule.empty())
            problems.push_back(where(s, i) + layerText(s.folder) + " declares " + m[1].str() + " of " +
                               layerText(to) + ": " + rule);
        } else if (s.folder != "platform" && std::regex_search(line, functionStatic)) {
          problems.push_back(where(s, i) + "a std::function static: use a StaticHook for an event or an "
                             "interface for a question (docs/folders.md)");
        }
      }
    }
    return problems;
  }
};

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST(FolderOrder, ThePictureHasEveryFolderOnceAndTheEngineAtTheBottom) {
  const Layers layers = readLayers(kRepo / "docs" / "folders.md");
  std::set<std::string> folders;
  for (const auto& entry : fs::directory_iterator(kRepo / "src"))
    if (entry.is_directory()) folders.insert(entry.path().filename().string());
  std::set<std::string> drawn;
  for (const auto& [name, layer] : layers) drawn.insert(name);
  EXPECT_EQ(drawn, folders) << "docs/folders.md must draw every folder under src/ exactly once";
  // Fatal, because the at() calls below would throw without these two names.
  ASSERT_TRUE(layers.count("platform") && layers.count("game"));
  for (const auto& [name, layer] : layers) {
    if (name != "platform") {
      EXPECT_GT(layer, layers.at("platform")) << name << " shares the engine's layer";
    }
    if (name != "game") {
      EXPECT_LT(layer, layers.at("game")) << name << " is not below src/game";
    }
  }
}

TEST(FolderOrder, EveryIncludeAndForwardDeclarationUnderSrcPointsDown) {
  const Layers layers = readLayers(kRepo / "docs" / "folders.md");
  const auto problems = Check{layers}.run(readSources(kRepo / "src"));
  EXPECT_TRUE(problems.empty()) << problems.size() << " against the folder order:\n" << joined(problems);
}

// A small tree with the same picture: each planted line is caught with its file, line and rule,
// and the allowed directions pass.
TEST(FolderOrder, PlantedLinesAgainstTheOrderAreCaughtWithFileLineAndRule) {
  // The expected texts below carry layer numbers such as "territory (layer 7)", so renumbering the
  // rows of the picture means changing them too.
  const Layers layers = readLayers(kRepo / "docs" / "folders.md");
  struct Case {
    const char* file;
    const char* text;
    const char* expected;  // empty: allowed
  };
  const Case cases[] = {
      {"territory/Up.cpp", "#include \"territory/Up.h\"\n#include \"ui/UIManager.h\"\n",
       "src/territory/Up.cpp:2: territory (layer 7) includes \"ui/UIManager.h\" of ui (layer 11): a folder "
       "reaches only folders below it"},
      {"platform/scene/Bad.h", "#pragma once\n#include \"framework/StaticHook.h\"\n",
       "src/platform/scene/Bad.h:2: platform (layer 0) includes \"framework/StaticHook.h\" of framework (layer 2): "
       "the engine (platform) never reaches game code"},
      {"ui/Boot.cpp", "#include <game/GameRegistration.h>\n",
       "src/ui/Boot.cpp:1: ui (layer 11) includes \"game/GameRegistration.h\" of game (layer 12): nothing outside "
       "src/game reaches src/game"},
      {"vehicles/Peer.cpp", "#include \"../attacks/Mina.h\"\n",
       "src/vehicles/Peer.cpp:1: vehicles (layer 10) includes \"../attacks/Mina.h\" of attacks (layer 10): folders "
       "of one layer stay independent of each other"},
      {"player/Fwd.h", "#pragma once\nnamespace army {\nclass UnitSpawnController;\n}\n",
       "src/player/Fwd.h:3: player (layer 4) declares UnitSpawnController of army (layer 9): a folder reaches only "
       "folders below it"},
      {"facilities/Link.h", "struct Link {\n  inline static std::function<int()> rankOf;\n};\n",
       "src/facilities/Link.h:2: a std::function static"},
      {"game/All.cpp", "#include \"ui/UIManager.h\"\n#include \"platform/scene/Engine.h\"\n", ""},
      {"ui/Down.cpp", "#include \"army/UnitSpawnController.h\"\n#include \"Local.h\"\n#include <vector>\n", ""},
      {"army/FwdDown.h", "namespace player {\nclass PlayerHealth;\n}\nnamespace tl {\nclass GameObject;\n}\n", ""},
  };
  // Written into each case's tree, because a forward declaration is judged only when its class has
  // a recorded definition. Fwd.h is caught since army (9), which defines UnitSpawnController, lies
  // above player (4).
  const char* defined[][2] = {{"army/UnitSpawnController.h", "namespace army {\nclass UnitSpawnController final : public X {\n};\n}\n"},
                              {"player/PlayerHealth.h", "namespace player {\nclass PlayerHealth {\n};\n}\n"},
                              {"platform/scene/GameObject.h", "namespace tl {\nclass GameObject {\n};\n}\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A fresh directory for each case keeps one planted file from adding problems to the next.
    testing_support::TempDir dir("folder-order");
    auto put = [&](const std::string& file, const std::string& text) {
      fs::create_directories((dir.path() / file).parent_path());
      dir.write(file, text);
    };
    for (const auto& d : defined) put(d[0], d[1]);
    put(c.file, c.text);
    const auto problems = Check{layers}.run(readSources(dir.path()));
    if (*c.expected == '\0') {
      EXPECT_TRUE(problems.empty()) << joined(problems);
    } else {
      // Exactly one problem shows that the allowed lines around the planted one, such as the first
      // include of Up.cpp, stay unreported. Being fatal, it also guards problems[0] and ends the
      // whole test, leaving later cases unrun.
      ASSERT_EQ(problems.size(), 1u) << joined(problems);
      // rfind from position 0 is a prefix test, so a case may give just the start of its message,
      // as the std::function one does.
      EXPECT_EQ(problems[0].rfind(c.expected, 0), 0u) << problems[0];
    }
  }
}

// Relies on the real picture having no folder called widgets. The header has nothing else to
// object to, so the single message comes from the folder check at the start of run.
TEST(FolderOrder, AFolderMissingFromThePictureIsNamed) {
  const Layers layers = readLayers(kRepo / "docs" / "folders.md");
  testing_support::TempDir dir("folder-order");
  fs::create_directories(dir.path() / "widgets");
  dir.write("widgets/Knob.h", "#pragma once\n");
  const auto problems = Check{layers}.run(readSources(dir.path()));
  ASSERT_EQ(problems.size(), 1u) << joined(problems);
  EXPECT_EQ(problems[0], "src/widgets/Knob.h: the folder widgets is not in the picture of docs/folders.md");
}

}  // namespace
