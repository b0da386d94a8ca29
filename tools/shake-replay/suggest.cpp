#include "tools/shake-replay/suggest.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <ostream>

namespace jostlebar::replay {
namespace {

double perHour(std::int64_t count, std::int64_t lengthMs) {
  return lengthMs > 0 ? static_cast<double>(count) * 3'600'000.0 / static_cast<double>(lengthMs) : 0;
}

std::int64_t lengthOf(const std::vector<Sample>& samples) {
  return samples.empty() ? 0 : samples.back().timeMs - samples.front().timeMs;
}

std::string fixed1(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string seconds(std::int64_t ms) { return fixed1(static_cast<double>(ms) / 1000.0); }

// "42.0 s", or "12.5 min" from two minutes on.
std::string duration(std::int64_t ms) {
  return ms < 120'000 ? seconds(ms) + " s" : fixed1(static_cast<double>(ms) / 60'000.0) + " min";
}

std::string pad(const std::string& text, std::size_t width, bool left = false) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return left ? text + fill : fill + text;
}

void writeRow(std::ostream& out, const std::string& label, const Score& s, std::size_t shakes) {
  out << pad(label, 11, true) << pad(std::to_string(s.intervalMs), 6) << pad(std::to_string(s.rule.threshold), 8)
      << pad(std::to_string(s.rule.tolerance), 7) << pad(std::to_string(s.caught) + "/" + std::to_string(shakes), 8)
      << pad(std::to_string(s.workPopups), 14) << pad(fixed1(s.workPopupsPerHour), 9)
      << pad(std::to_string(s.travelMargin), 15) << pad(std::to_string(s.toleranceMargin), 7) << '\n';
}

}  // namespace

std::vector<Catch> catchWindows(const std::vector<Movement>& shakes, std::int64_t intervalMs) {
  std::vector<Catch> windows;
  for (std::size_t i = 0; i < shakes.size(); ++i) {
    std::int64_t until = shakes[i].lastMs + intervalMs;
    if (i + 1 < shakes.size()) until = std::min(until, shakes[i + 1].firstMs);
    windows.push_back({shakes[i].firstMs, until});
  }
  return windows;
}

bool suitsBetter(const Score& a, const Score& b) {
  if (a.caught != b.caught) return a.caught > b.caught;
  if (a.workPopups != b.workPopups) return a.workPopups < b.workPopups;
  const int aLeast = std::min(a.travelMargin, a.toleranceMargin);
  const int bLeast = std::min(b.travelMargin, b.toleranceMargin);
  if (aLeast != bLeast) return aLeast > bLeast;
  if (a.travelMargin + a.toleranceMargin != b.travelMargin + b.toleranceMargin) {
    return a.travelMargin + a.toleranceMargin > b.travelMargin + b.toleranceMargin;
  }
  if (a.intervalMs != b.intervalMs) return a.intervalMs < b.intervalMs;
  if (a.rule.threshold != b.rule.threshold) return a.rule.threshold < b.rule.threshold;
  return a.rule.tolerance < b.rule.tolerance;
}

std::vector<Score> scoreGrid(const std::vector<Sample>& work, const std::vector<Sample>& shakes,
                             const std::vector<Movement>& deliberate, const Grid& grid) {
  std::vector<Score> scores;
  if (shakes.empty()) return scores;
  const std::int64_t workMs = lengthOf(work);
  for (const std::int64_t interval : grid.intervalsMs) {
    // What the ticks see depends on the interval only.
    const std::vector<Point> shakeTicks = tickPointers(shakes, interval);
    const std::vector<Point> workTicks = tickPointers(work, interval);
    const std::vector<Catch> windows = catchWindows(deliberate, interval);
    for (const std::int32_t threshold : grid.thresholds) {
      for (const std::int32_t tolerance : grid.tolerances) {
        Score score{interval, {threshold, tolerance}, 0, 0, 0, 0, 0};
        ShakeDetector detector;
        // Windows are in time order and apart: the first that has not ended
        // yet is the only one a pop-up can fall in.
        std::size_t next = 0;
        bool caughtNext = false;
        for (std::size_t k = 0; k < shakeTicks.size(); ++k) {
          if (!detector.sample(shakeTicks[k], score.rule, true)) continue;
          const std::int64_t time = shakes.front().timeMs + static_cast<std::int64_t>(k) * interval;
          for (; next < windows.size() && windows[next].untilMs <= time; ++next) caughtNext = false;
          if (next < windows.size() && windows[next].fromMs <= time && !caughtNext) {
            caughtNext = true;
            ++score.caught;
          }
        }
        ShakeDetector workDetector;
        for (const Point p : workTicks) score.workPopups += workDetector.sample(p, score.rule, true) ? 1 : 0;
        score.workPopupsPerHour = perHour(score.workPopups, workMs);
        scores.push_back(score);
      }
    }
  }
  return scores;
}

Score scoreOne(const std::vector<Sample>& work, const std::vector<Sample>& shakes,
               const std::vector<Movement>& deliberate, std::int64_t intervalMs, ShakeRule rule) {
  Options options;
  options.intervalMs = intervalMs;
  options.rule = rule;
  Score score{intervalMs, rule, 0, 0, 0, 0, 0};
  const std::vector<Shake> popups = replay(shakes, options);
  for (const Catch& window : catchWindows(deliberate, intervalMs)) {
    const bool caught = std::any_of(popups.begin(), popups.end(), [&](const Shake& popup) {
      return window.fromMs <= popup.timeMs && popup.timeMs < window.untilMs;
    });
    score.caught += caught ? 1 : 0;
  }
  score.workPopups = static_cast<std::int64_t>(replay(work, options).size());
  score.workPopupsPerHour = perHour(score.workPopups, lengthOf(work));
  return score;
}

void setMargins(std::vector<Score>& scores, const Grid& grid) {
  if (scores.empty()) return;
  const std::size_t most = std::max_element(scores.begin(), scores.end(), [](const Score& a, const Score& b) {
                             return a.caught < b.caught;
                           })->caught;
  std::int64_t fewest = std::numeric_limits<std::int64_t>::max();
  for (const Score& s : scores) {
    if (s.caught == most) fewest = std::min(fewest, s.workPopups);
  }
  const std::size_t thresholds = grid.thresholds.size();
  const std::size_t tolerances = grid.tolerances.size();
  const auto good = [&](std::size_t interval, std::size_t threshold, std::size_t tolerance) {
    const Score& s = scores[(interval * thresholds + threshold) * tolerances + tolerance];
    return s.caught == most && s.workPopups == fewest;
  };
  // Steps from index `at` of an axis of `size` that stay good, the nearer way.
  const auto reach = [](std::size_t at, std::size_t size, const auto& goodAt) {
    std::size_t up = 0;
    while (at + up + 1 < size && goodAt(at + up + 1)) ++up;
    std::size_t down = 0;
    while (down < at && goodAt(at - down - 1)) ++down;
    return static_cast<int>(std::min(up, down));
  };
  for (std::size_t i = 0; i < grid.intervalsMs.size(); ++i) {
    for (std::size_t t = 0; t < thresholds; ++t) {
      for (std::size_t h = 0; h < tolerances; ++h) {
        if (!good(i, t, h)) continue;
        Score& s = scores[(i * thresholds + t) * tolerances + h];
        s.travelMargin = reach(t, thresholds, [&](std::size_t at) { return good(i, at, h); });
        s.toleranceMargin = reach(h, tolerances, [&](std::size_t at) { return good(i, t, at); });
      }
    }
  }
}

TunedSettings tunedBy(const Score& score) {
  TunedSettings tuned;
  tuned[Setting::PollInterval] = static_cast<std::int32_t>(score.intervalMs);
  tuned[Setting::Threshold] = score.rule.threshold;
  tuned[Setting::Tolerance] = score.rule.tolerance;
  return tuned;
}

Suggestion suggest(const std::vector<Sample>& work, const std::vector<Sample>& shakes,
                   const DeliberateShakes& deliberate, const Grid& grid, const SettingValues& from) {
  Suggestion suggestion;
  suggestion.from = from;
  suggestion.workMs = lengthOf(work);
  if (suggestion.workMs <= 0) throw UsageError{"the work recording needs samples over some time, not an instant"};
  suggestion.shakes = deliberate.runs.size();
  std::vector<Score> scores = scoreGrid(work, shakes, deliberate.runs, grid);
  setMargins(scores, grid);
  const SettingValues d = defaultSettings();
  const auto defaults =
      std::find_if(scores.begin(), scores.end(), [&](const Score& s) { return tunedBy(s).over(d) == d; });
  suggestion.defaults = defaults != scores.end() ? *defaults
                                                 : scoreOne(work, shakes, deliberate.runs, d[Setting::PollInterval],
                                                            {d[Setting::Threshold], d[Setting::Tolerance]});
  const std::size_t shown = std::min(scores.size(), 1 + kRunnersUp);
  std::partial_sort(scores.begin(), scores.begin() + static_cast<std::ptrdiff_t>(shown), scores.end(), suitsBetter);
  suggestion.best.assign(scores.begin(), scores.begin() + static_cast<std::ptrdiff_t>(shown));
  suggestion.catchesAll = !suggestion.best.empty() && suggestion.best.front().caught == suggestion.shakes;
  return suggestion;
}

void writeShakesFound(std::ostream& out, const std::string& name, const DeliberateShakes& found) {
  out << name << ": " << found.runs.size() << (found.runs.size() == 1 ? " shake" : " shakes");
  switch (found.source) {
    case ShakeSource::Marked:
      out << ", one before each mark";
      break;
    case ShakeSource::Counted:
      out << " counted";
      break;
    case ShakeSource::Stated:
      out << " as --shakes says (" << found.counted << " counted; taking the runs with the most strokes)";
      break;
  }
  out << ", at";
  for (std::size_t i = 0; i < found.runs.size(); ++i) {
    out << (i == 0 ? " " : ", ") << seconds(found.runs[i].firstMs) << '-' << seconds(found.runs[i].lastMs) << " s";
  }
  out << '\n';
}

void writeSuggestion(std::ostream& out, const Suggestion& suggestion) {
  if (suggestion.best.empty()) return;
  const Score& best = suggestion.best.front();
  const std::string settings = settingsText(tunedBy(best).over(suggestion.from));
  const std::string all = std::to_string(suggestion.shakes) + (suggestion.shakes == 1 ? " shake" : " shakes");
  if (suggestion.catchesAll) {
    out << "suggested: " << settings << "\n  catches all " << all << "; pops up " << best.workPopups
        << (best.workPopups == 1 ? " time" : " times") << " in " << duration(suggestion.workMs) << " of work ("
        << fixed1(best.workPopupsPerHour) << " an hour)\n";
  } else {
    out << "no setting catches all " << all << "; the most any catches is " << best.caught
        << ". The best of those: " << settings << '\n';
  }
  out << '\n'
      << pad("", 11, true) << pad("s_time", 6) << pad("ido_li", 8) << pad("y_kyo", 7) << pad("caught", 8)
      << pad("work pop-ups", 14) << pad("an hour", 9) << pad("margin ido_li", 15) << pad("y_kyo", 7) << '\n';
  for (std::size_t i = 0; i < suggestion.best.size(); ++i) {
    writeRow(out, i == 0 ? (suggestion.catchesAll ? "suggested" : "best") : "runner-up", suggestion.best[i],
             suggestion.shakes);
  }
  writeRow(out, "defaults", suggestion.defaults, suggestion.shakes);
  out << "margin: slider steps either way that still catch " << (suggestion.catchesAll ? "every shake" : "as many")
      << " and pop up no more often\n";
}

}  // namespace jostlebar::replay
