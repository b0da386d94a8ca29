#include "forms/shell_open.h"

#include <shellapi.h>

namespace forms {

bool openWithShell(HWND owner, const std::wstring& target, const std::wstring& parameters,
                   const std::wstring& folder) noexcept {
  // Anything above 32 is success; the rest are error codes.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(owner, L"open", target.c_str(), parameters.c_str(), folder.c_str(), SW_SHOWDEFAULT));
  return result > 32;
}

}  // namespace forms
