// The save store's costs: encoding and decoding a whole file (the autosave worker encodes the
// full store on every write), and a save on a store that already holds many values (each save
// searches its section).
#include <benchmark/benchmark.h>

#include <memory>

#include "persistence/SavableAPI.h"
#include "persistence/SaveFileFormat.h"

namespace {

game::DataSource storeOf(int valuesPerType) {
  game::DataSource data;
  for (int i = 0; i < valuesPerType; ++i) {
    const auto id = static_cast<uint16_t>(i);
    data.IntIds.push_back(id);
    data.Ints.push_back(i);
    data.LongIds.push_back(id);
    data.Longs.push_back(int64_t{i} * 1'000'000'007);
    data.FloatIds.push_back(id);
    data.Floats.push_back(static_cast<float>(i) * 0.5f);
    data.StringIds.push_back(id);
    data.Strings.push_back("value " + std::to_string(i));
  }
  data.CountInts = data.CountLong = data.CountFloat = data.CountString = static_cast<uint16_t>(valuesPerType);
  return data;
}

void SaveStoreEncode(benchmark::State& state) {
  const game::DataSource data = storeOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(game::encodeSaveData(data));
  state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(SaveStoreEncode)->Arg(16)->Arg(1024)->Arg(16384);

void SaveStoreDecode(benchmark::State& state) {
  const std::vector<uint8_t> bytes = game::encodeSaveData(storeOf(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(game::decodeSaveData(bytes, "bench.bin"));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(SaveStoreDecode)->Arg(16)->Arg(1024)->Arg(16384);

// Keeps the file in memory so the benchmark measures the store, not the disk.
class DiscardingFileInterface final : public game::IFileInterface {
 public:
  void WriteBytes(const std::string&, const std::vector<uint8_t>&) override {}
  std::vector<uint8_t> ReadBytes(const std::string&) override { return bytes; }
  std::vector<uint8_t> bytes;
};

void SaveStoreSaveInt(benchmark::State& state) {
  auto files = std::make_shared<DiscardingFileInterface>();
  files->bytes = game::encodeSaveData(storeOf(static_cast<int>(state.range(0))));
  game::SavableAPI store({"bench.bin"}, files);
  const auto lastId = static_cast<uint16_t>(state.range(0) - 1);
  int32_t value = 0;
  for (auto _ : state) store.SaveInt(lastId, ++value);
}
BENCHMARK(SaveStoreSaveInt)->Arg(16)->Arg(1024)->Arg(16384);

}  // namespace
