#include "tools/shake-replay/replay.h"

#include <charconv>
#include <istream>
#include <limits>
#include <string_view>

namespace jostlebar::replay {
namespace {

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

template <typename Int>
bool parseInt(std::string_view text, Int& value) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

bool parseSample(std::string_view line, Sample& sample) {
  const auto comma1 = line.find(',');
  if (comma1 == std::string_view::npos) return false;
  const auto comma2 = line.find(',', comma1 + 1);
  if (comma2 == std::string_view::npos) return false;
  return parseInt(line.substr(0, comma1), sample.timeMs) &&
         parseInt(line.substr(comma1 + 1, comma2 - comma1 - 1), sample.pointer.x) &&
         parseInt(line.substr(comma2 + 1), sample.pointer.y);
}

std::int32_t positiveInt(const std::string& option, const std::string& text, std::int32_t most) {
  std::int32_t value = 0;
  if (!parseInt(std::string_view{text}, value) || value <= 0 || value > most) {
    throw UsageError{option + " needs a whole number from 1 to " + std::to_string(most) + ", not '" + text + "'"};
  }
  return value;
}

Size parseSize(const std::string& option, const std::string& text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) throw UsageError{option + " needs WIDTHxHEIGHT, not '" + text + "'"};
  constexpr std::int32_t most = 1'000'000;
  return {positiveInt(option, text.substr(0, x), most), positiveInt(option, text.substr(x + 1), most)};
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (i + 1 >= args.size()) throw UsageError{"unknown option or missing value: " + option};
    const std::string& value = args[++i];
    if (option == "--interval") {
      options.intervalMs = positiveInt(option, value, 3'600'000);
    } else if (option == "--threshold") {
      options.rule.threshold = positiveInt(option, value, std::numeric_limits<std::int32_t>::max());
    } else if (option == "--tolerance") {
      options.rule.tolerance = positiveInt(option, value, std::numeric_limits<std::int32_t>::max());
    } else if (option == "--screen") {
      options.screen = parseSize(option, value);
    } else if (option == "--window") {
      options.window = parseSize(option, value);
    } else {
      throw UsageError{"unknown option: " + option};
    }
  }
  return options;
}

std::vector<Sample> readSamples(std::istream& in) {
  std::vector<Sample> samples;
  std::string line;
  for (long number = 1; std::getline(in, line); ++number) {
    if (trim(line).empty()) continue;
    Sample sample;
    if (!parseSample(line, sample)) {
      if (number == 1) continue;  // a header line
      throw UsageError{"line " + std::to_string(number) + ": expected t_ms,x,y but found '" + line + "'"};
    }
    if (!samples.empty() && sample.timeMs < samples.back().timeMs) {
      throw UsageError{"line " + std::to_string(number) + ": time goes backwards"};
    }
    samples.push_back(sample);
  }
  return samples;
}

std::vector<Shake> replay(const std::vector<Sample>& samples, const Options& options) {
  std::vector<Shake> shakes;
  if (samples.empty()) return shakes;
  ShakeDetector detector;
  std::size_t seen = 0;
  const std::int64_t last = samples.back().timeMs;
  for (std::int64_t tick = samples.front().timeMs; tick <= last; tick += options.intervalMs) {
    while (seen + 1 < samples.size() && samples[seen + 1].timeMs <= tick) ++seen;
    const Point pointer = samples[seen].pointer;
    if (detector.sample(pointer, options.rule, true)) {
      shakes.push_back({tick, pointer, placePopup(pointer, options.window, options.screen)});
    }
  }
  return shakes;
}

}  // namespace jostlebar::replay
