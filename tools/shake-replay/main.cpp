// shake-replay: runs the launcher's shake detector over a recorded pointer
// trace and prints every shake it recognises with the window placement.
#include <iostream>
#include <string>
#include <vector>

#include "tools/shake-replay/replay.h"

int main(int argc, char** argv) {
  using namespace jostlebar::replay;
  try {
    const Options options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    const auto samples = readSamples(std::cin);
    if (options.sweep) {
      const auto rows = sweep(samples, options.grid);
      if (options.table) {
        writeSweepTable(std::cout, rows, samples.empty() ? 0 : samples.back().timeMs - samples.front().timeMs);
      } else {
        writeSweepCsv(std::cout, rows);
      }
      return 0;
    }
    for (const Shake& s : replay(samples, options)) {
      std::cout << s.timeMs << ',' << s.pointer.x << ',' << s.pointer.y << ',' << s.windowTopLeft.x << ','
                << s.windowTopLeft.y << '\n';
    }
    return 0;
  } catch (const UsageError& e) {
    std::cerr << "shake-replay: " << e.message << "\n"
              << "usage: shake-replay [--interval MS] [--threshold PX] [--tolerance PX] [--screen WxH] "
                 "[--window WxH] < trace.csv\n"
              << "       shake-replay --sweep|--table [--intervals LIST] [--thresholds LIST] [--tolerances LIST] "
                 "< trace.csv\n"
              << "  LIST: values or LOW-HIGH spans separated by commas, e.g. 50,100,150 or 20-100\n";
    return 2;
  }
}
