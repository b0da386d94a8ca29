#pragma once

#include <windows.h>

#include <string>

inline std::string toUtf8(const std::wstring& text) {
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), length, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

// Writes one line of text as UTF-8 to a standard handle, flushed, so that the
// test reading the pipe sees it at once.
inline void writeLine(HANDLE handle, const std::wstring& text) {
  std::string bytes = toUtf8(text);
  bytes += '\n';
  DWORD written = 0;
  WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  FlushFileBuffers(handle);
}
