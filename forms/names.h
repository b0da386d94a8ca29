#pragma once

// Names by which other processes (and the tests) find our windows: written
// once here.
namespace forms::names {

inline constexpr wchar_t kApplicationClass[] = L"JostlebarApplication";
inline constexpr wchar_t kFormClass[] = L"JostlebarForm";
inline constexpr wchar_t kControlClass[] = L"JostlebarControl";
// A window property that marks the windows that are ours and names the
// object behind each.
inline constexpr wchar_t kObjectProperty[] = L"JostlebarWindowObject";

}  // namespace forms::names
