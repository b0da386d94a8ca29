#include <benchmark/benchmark.h>

#include <array>

#include "watcher/core/placement.h"
#include "watcher/core/shake_detector.h"

namespace {

using jostlebar::Point;
using jostlebar::ShakeDetector;
using jostlebar::ShakeRule;

// One poll tick over a pointer that wanders and now and then shakes.
void BM_DetectorTick(benchmark::State& state) {
  static constexpr std::array<Point, 8> trace{
      {{400, 300}, {470, 304}, {395, 298}, {460, 302}, {461, 302}, {300, 500}, {310, 505}, {305, 505}}};
  ShakeDetector detector;
  std::size_t i = 0;
  for (auto _ : state) {
    const bool shake = detector.sample(trace[i], ShakeRule{150, 20}, true);
    benchmark::DoNotOptimize(shake);
    i = (i + 1) % trace.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DetectorTick);

void BM_Placement(benchmark::State& state) {
  Point p{1010, 760};
  for (auto _ : state) {
    benchmark::DoNotOptimize(jostlebar::placePopup(p, {249, 97}, jostlebar::Size{1024, 768}));
    p.x = (p.x + 7) % 1100;
  }
}
BENCHMARK(BM_Placement);

}  // namespace
