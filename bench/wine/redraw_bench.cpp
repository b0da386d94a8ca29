// redraw_bench OUT N PATH...: one redraw of the launcher's 12 slots, with the
// items unchanged and with every item changed since the last redraw, against
// the bare cost of the 12 shell icon look-ups that a changed redraw makes,
// side by side in one process, the order turning from round to round. Writes
// the timings to OUT.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/program.h"
#include "items/core/slots.h"
#include "items/item_icon.h"
#include "items/launcher_items.h"

namespace {

double now() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / frequency;
}

// The look-ups alone: what a redraw asks of the shell for each slot.
void lookUps(const std::vector<std::wstring>& paths) {
  for (const std::wstring& path : paths) (void)itemIcon(std::u16string(path.begin(), path.end()));
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 4) return 2;
  const int rounds = _wtoi(argv[2]);
  std::vector<std::wstring> paths(argv + 3, argv + argc);
  paths.resize(jostlebar::kSlotCount);

  Program program;
  Form1->Timer2.setEnabled(false);
  Form1->MMTimer1.setEnabled(false);
  for (std::size_t i = 0; i < paths.size(); ++i)
    program.items().table()[i].path.assign(paths[i].begin(), paths[i].end());

  // A changed redraw finds every item's path changed: the slots show the
  // same files in the other order, turn about.
  const auto fill = [&](bool reversed) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      const std::wstring& path = paths[reversed ? paths.size() - 1 - i : i];
      program.items().table()[i].path.assign(path.begin(), path.end());
    }
  };
  bool reversed = false;
  fill(reversed);
  Form1->icoview();  // warm every path up
  lookUps(paths);
  std::vector<double> unchanged;
  std::vector<double> changed;
  std::vector<double> bare;
  for (int round = 0; round < rounds; ++round) {
    for (int turn = 0; turn < 3; ++turn) {
      const int which = (turn + round) % 3;
      if (which == 1) fill(reversed = !reversed);
      const double start = now();
      if (which == 2) {
        lookUps(paths);
      } else {
        Form1->icoview();
      }
      (which == 0 ? unchanged : which == 1 ? changed : bare).push_back((now() - start) * 1000.0);
    }
  }
  FILE* out = _wfopen(argv[1], L"w");
  if (out == nullptr) return 1;
  const auto mean = [](const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return sum / static_cast<double>(v.size());
  };
  std::fprintf(out, "rounds %d\nredraw_mean_ms %.3f\nredraw_median_ms %.3f\n", rounds, mean(unchanged),
               median(unchanged));
  std::fprintf(out, "changed_mean_ms %.3f\nchanged_median_ms %.3f\n", mean(changed), median(changed));
  std::fprintf(out, "lookups_mean_ms %.3f\nlookups_median_ms %.3f\n", mean(bare), median(bare));
  std::fclose(out);
  return 0;
}
