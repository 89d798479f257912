// Malformed files give errors, never crashes: seeded mutations of the test scene, byte by byte and
// value by value, each either loads (and then builds and saves) or fails with a DataError.
#include <random>

#include "DataFixture.h"

namespace data_test {
namespace {

class LoaderMutation : public DataFixture {
 protected:
  // Loads `text` as a scene; a failure other than a DataError fails the test.
  void tryLoad(const std::string& text, const std::string& label) {
    tl::data::Json j = tl::data::Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
      ++malformed_;
      return;
    }
    try {
      tl::data::SceneDoc doc = lib().parseScene("scenes/Mutant.json", j);
      tl::Scene scene(engine_, doc.name, 0);
      tl::Scene::BuildScope scope(scene);
      tl::data::buildScene(doc, scene);
      (void)tl::data::saveScene(scene).dump();
      ++loaded_;
    } catch (const tl::data::DataError& e) {
      EXPECT_FALSE(e.problems().empty()) << label;
      ++refused_;
    } catch (const std::exception& e) {
      ADD_FAILURE() << label << ": " << e.what() << "\n" << text;
    }
  }
  tl::Engine engine_;
  int malformed_ = 0, refused_ = 0, loaded_ = 0;
};

TEST_F(LoaderMutation, ByteEditsNeverCrash) {
  const std::string original = read("scenes/Zoo.json");
  const std::string alphabet = "{}[]\",:01-.eEtrufalsn \\x";
  std::mt19937 rng(12345);
  for (int round = 0; round < 400; ++round) {
    std::string text = original;
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0: text[at] = alphabet[rng() % alphabet.size()]; break;
        case 1: text.erase(at, 1 + rng() % 16); break;
        case 2: text.insert(at, text.substr(rng() % text.size(), 1 + rng() % 24)); break;
        default: text.resize(at); break;
      }
    }
    tryLoad(text, "byte round " + std::to_string(round));
  }
  EXPECT_GT(malformed_, 0);
  EXPECT_GT(refused_ + loaded_, 0);
}

// Replaces one value somewhere in the tree with a value of another kind.
void mutateValue(tl::data::Json& j, std::mt19937& rng) {
  using tl::data::Json;
  Json* at = &j;
  while ((at->is_object() || at->is_array()) && !at->empty() && rng() % 4 != 0) {
    auto it = at->begin();
    std::advance(it, rng() % at->size());
    at = &*it;
  }
  static const Json kinds[] = {nullptr, -1, 1.5, 1e300, 4294967296LL, "x", true, Json::array(), Json::object(),
                               Json::array({1, 2}), Json{{"ref", "zoo"}}, Json{{"ref", 3}}, "templates/Turret.json"};
  *at = kinds[rng() % std::size(kinds)];
}

TEST_F(LoaderMutation, ValueEditsNeverCrash) {
  const tl::data::Json original = tl::data::Json::parse(read("scenes/Zoo.json"));
  std::mt19937 rng(777);
  for (int round = 0; round < 600; ++round) {
    tl::data::Json j = original;
    mutateValue(j, rng);
    if (rng() % 2) mutateValue(j, rng);
    tryLoad(j.dump(), "value round " + std::to_string(round));
  }
  EXPECT_GT(refused_, 0);
  EXPECT_GT(loaded_, 0);
}

}  // namespace
}  // namespace data_test
