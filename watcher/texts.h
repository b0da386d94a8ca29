#pragma once

// The texts of the status line's probe.
namespace jostlebar::texts {

// The free-resources probe's errors. "Faild" is kept as it has always read.
inline constexpr wchar_t kNoUserModule[] = L"Faild to call User.exe";
inline constexpr wchar_t kNoResourceFunction[] = L"Faild to call function";
inline constexpr wchar_t kNoKernel[] = L"Faild to call Kernel32.dll";
inline constexpr wchar_t kNoThunk[] = L"Faild to call QT_Thunk";

}  // namespace jostlebar::texts
