// redraw_bench OUT N PATH...: one redraw of the launcher's 12 slots against
// the bare cost of the 12 shell icon look-ups that it makes, side by side in
// one process, alternating which goes first. Writes the timings to OUT.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/program.h"
#include "items/core/slots.h"
#include "items/item_icon.h"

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

  Form1->icoview();  // warm both paths up
  lookUps(paths);
  std::vector<double> redraw;
  std::vector<double> bare;
  for (int round = 0; round < rounds; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      const bool redrawTurn = (turn == 0) == (round % 2 == 0);
      const double start = now();
      if (redrawTurn) {
        Form1->icoview();
      } else {
        lookUps(paths);
      }
      (redrawTurn ? redraw : bare).push_back((now() - start) * 1000.0);
    }
  }
  FILE* out = _wfopen(argv[1], L"w");
  if (out == nullptr) return 1;
  double redrawSum = 0;
  double bareSum = 0;
  for (double v : redraw) redrawSum += v;
  for (double v : bare) bareSum += v;
  std::fprintf(out, "rounds %d\nredraw_mean_ms %.3f\nredraw_median_ms %.3f\nlookups_mean_ms %.3f\n", rounds,
               redrawSum / rounds, median(redraw), bareSum / rounds);
  std::fprintf(out, "lookups_median_ms %.3f\n", median(bare));
  std::fclose(out);
  return 0;
}
