// Cost of one refresh: the common case where nothing changed, and the case where a new text is
// made.
#include <benchmark/benchmark.h>

#include "calculator/character_tables.h"
#include "calculator/segment_code.h"

namespace {

void BM_RefreshUnchanged(benchmark::State& state) {
  segcode::CodeCalculator calculator;
  const segcode::SegmentFlags flags = segcode::CharacterPatterns()[0].lit;
  calculator.Refresh(flags, segcode::kOrderDpA, true);
  // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): Google Benchmark's loop, _ unread
  for (auto _ : state) {
    benchmark::DoNotOptimize(calculator.Refresh(flags, segcode::kOrderDpA, true));
  }
}
BENCHMARK(BM_RefreshUnchanged);

// Alternating the polarity makes every call produce and format a new code.
void BM_RefreshChanged(benchmark::State& state) {
  segcode::CodeCalculator calculator;
  const segcode::SegmentFlags flags = segcode::CharacterPatterns()[8].lit;
  bool cathode = true;
  // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): Google Benchmark's loop, _ unread
  for (auto _ : state) {
    benchmark::DoNotOptimize(calculator.Refresh(flags, segcode::kOrderADp, cathode));
    cathode = !cathode;
  }
}
BENCHMARK(BM_RefreshChanged);

}  // namespace
