#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "settings/core/setting_table.h"
#include "tools/shake-replay/replay.h"
#include "tools/shake-replay/shakes.h"

namespace jostlebar::replay {

// A deliberate shake counts as caught at a setting when the replay at that
// setting pops up at a poll tick from the shake's first moving sample until
// one poll interval after its last one (the tick that sees the last move
// comes within that interval), and before the next shake begins.
struct Catch {
  std::int64_t fromMs = 0;
  std::int64_t untilMs = 0;  // exclusive
};

[[nodiscard]] std::vector<Catch> catchWindows(const std::vector<Movement>& shakes, std::int64_t intervalMs);

// One setting of the grid over both recordings.
struct Score {
  std::int64_t intervalMs = 0;
  ShakeRule rule;
  std::size_t caught = 0;  // deliberate shakes caught
  std::int64_t workPopups = 0;
  double workPopupsPerHour = 0;
  // How far the setting is from the edge of the good ones, those that catch
  // the most shakes and among them pop up least often in the work: how many
  // slider steps the threshold, and the tolerance, can move either way, at
  // the same interval, and the setting stay good. The grid's ends are edges.
  // 0 for a setting that is not good.
  int travelMargin = 0;
  int toleranceMargin = 0;
};

// True when `a` suits the hand better than `b`: more shakes caught, then
// fewer pop-ups in the work, then the larger margin (the smaller of the two,
// then their sum), then the shorter poll interval, then the smaller travel,
// then the smaller tolerance (the grid's order).
[[nodiscard]] bool suitsBetter(const Score& a, const Score& b);

// Every setting of the grid, each as a plain replay would count it, in the
// grid's order; margins not yet set. The ticks are gathered once per interval.
[[nodiscard]] std::vector<Score> scoreGrid(const std::vector<Sample>& work, const std::vector<Sample>& shakes,
                                           const std::vector<Movement>& deliberate, const Grid& grid);

// The same for one setting, replayed on its own.
[[nodiscard]] Score scoreOne(const std::vector<Sample>& work, const std::vector<Sample>& shakes,
                             const std::vector<Movement>& deliberate, std::int64_t intervalMs, ShakeRule rule);

// Sets the margins of scores in the grid's order (scoreGrid's).
void setMargins(std::vector<Score>& scores, const Grid& grid);

// The settings the score tuned: the grid's three.
[[nodiscard]] TunedSettings tunedBy(const Score& score);

struct Suggestion {
  std::vector<Score> best;  // the best first, then the runners-up
  // What the suggestion starts from: the file's settings, or the defaults.
  // A setting the replay does not tune keeps its value from here.
  SettingValues from = defaultSettings();
  Score defaults;
  bool catchesAll = false;
  std::size_t shakes = 0;
  std::int64_t workMs = 0;
};

inline constexpr std::size_t kRunnersUp = 4;

// Throws UsageError when the work recording has no length.
[[nodiscard]] Suggestion suggest(const std::vector<Sample>& work, const std::vector<Sample>& shakes,
                                 const DeliberateShakes& deliberate, const Grid& grid, const SettingValues& from);

// Where the shakes were found and how, for the report's head.
void writeShakesFound(std::ostream& out, const std::string& name, const DeliberateShakes& found);

void writeSuggestion(std::ostream& out, const Suggestion& suggestion);

}  // namespace jostlebar::replay
