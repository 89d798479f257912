// The cost of 100,000 saved-state writes: values that change (each one a commit to the file) and
// values equal to the stored ones (the every-frame case: no I/O).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PrefsStore.h"

namespace {

constexpr int kSets = 100000;
// The order matters: writeSets stores the key at index 3 as an int and the other three as floats.
const std::string kKeys[] = {"FillImageUpgradeCountUnit", "FillImageUpgradeUnitLvl", "FillImageUpgradeVehicleCountUnit",
                             "PlayerCountGunsInChest"};

// A temporary folder that lives as long as the benchmark's scope.
struct BenchDir {
  std::filesystem::path path;
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "turfline-bench-XXXXXX").string();
    // mkdtemp creates the folder and replaces the X's in the string itself; if it fails, the path
    // stays empty.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    // The error_code form reports a failed removal there instead of throwing from the destructor.
    std::filesystem::remove_all(path, ec);
  }
};

std::unique_ptr<tl::PrefsStore> makeStore(bool inFile, const BenchDir& dir) {
  return inFile ? tl::PrefsStore::openIn(dir.path) : std::make_unique<tl::PrefsStore>();
}

void writeSets(tl::PrefsStore& store, int first, bool changing) {
  for (int n = 0; n < kSets; ++n) {
    const std::string& key = kKeys[n % 4];
    // A key comes round every fourth write, so when changing, its value has moved on by 4 since
    // its last write; otherwise each write is 0 and `first` is ignored.
    int v = changing ? first + n : 0;
    if (n % 4 == 3) store.setInt(key, v);
    else store.setFloat(key, static_cast<float>(v) * 0.001f);
  }
}

// range(0): 1 keeps the store in a file, 0 in memory.
void BM_Prefs100kChangedSets(benchmark::State& state) {
  BenchDir dir;
  // Declared after the folder so that the store is destroyed first, before its folder is removed.
  auto store = makeStore(state.range(0) != 0, dir);
  int first = 1;
  for (auto _ : state) {
    writeSets(*store, first, true);
    // The next round carries on from the last: 1 to 100,000, then 100,001 to 200,000.
    first += kSets;
  }
  state.SetItemsProcessed(state.iterations() * kSets);
}
BENCHMARK(BM_Prefs100kChangedSets)->Arg(0)->Arg(1)->ArgName("inFile")->Unit(benchmark::kMillisecond);

void BM_Prefs100kUnchangedSets(benchmark::State& state) {
  BenchDir dir;
  auto store = makeStore(state.range(0) != 0, dir);
  // An untimed pass stores the zeros first, so the timed passes find equal values from their first
  // write.
  writeSets(*store, 0, false);
  for (auto _ : state) writeSets(*store, 0, false);
  state.SetItemsProcessed(state.iterations() * kSets);
}
BENCHMARK(BM_Prefs100kUnchangedSets)->Arg(0)->Arg(1)->ArgName("inFile")->Unit(benchmark::kMillisecond);

}  // namespace
