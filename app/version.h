#ifndef JOSTLEBAR_APP_VERSION_H
#define JOSTLEBAR_APP_VERSION_H

// The release number, in the one place that the version resource
// (app/jostlebar.rc) and the program's version box both read. Plain macros
// first: the resource compiler reads this file too.
#define JOSTLEBAR_VERSION_MAJOR 0
#define JOSTLEBAR_VERSION_MINOR 2
#define JOSTLEBAR_VERSION_PATCH 0

#define JOSTLEBAR_VERSION_STRINGIZE2(n) #n
#define JOSTLEBAR_VERSION_STRINGIZE(n) JOSTLEBAR_VERSION_STRINGIZE2(n)
// "0.2.0"
#define JOSTLEBAR_VERSION_TEXT                         \
  JOSTLEBAR_VERSION_STRINGIZE(JOSTLEBAR_VERSION_MAJOR) \
  "." JOSTLEBAR_VERSION_STRINGIZE(JOSTLEBAR_VERSION_MINOR) "." JOSTLEBAR_VERSION_STRINGIZE(JOSTLEBAR_VERSION_PATCH)

#ifndef RC_INVOKED
namespace jostlebar {

inline constexpr int kVersionMajor = JOSTLEBAR_VERSION_MAJOR;
inline constexpr int kVersionMinor = JOSTLEBAR_VERSION_MINOR;
inline constexpr int kVersionPatch = JOSTLEBAR_VERSION_PATCH;
// What the version box shows after "Jostlebar バージョン ".
inline constexpr wchar_t kVersionText[] = L"" JOSTLEBAR_VERSION_TEXT;

}  // namespace jostlebar
#endif

#endif
