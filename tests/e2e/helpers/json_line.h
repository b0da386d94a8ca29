#pragma once

#include <windows.h>

#include <string>
#include <vector>

// One JSON object per line, in UTF-8, appended to a log file that the tests
// read back. A record is written with a single append, so a reader sees at
// most a last line without its newline, which it skips until it is whole.

inline std::string toUtf8(const std::wstring& text) {
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), length, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

inline std::string jsonString(const std::wstring& text) {
  std::string out = "\"";
  for (const char c : toUtf8(text)) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (code < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[code >> 4];
      out += kHex[code & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

inline std::string jsonArray(const std::vector<std::wstring>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + jsonString(items[i]);
  return out + "]";
}

// `fields` is the inside of the object: "\"key\": value, ...".
inline bool appendJsonLine(const std::wstring& logPath, const std::string& fields) {
  const std::string line = "{" + fields + "}\n";
  HANDLE file = CreateFileW(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == line.size();
}

// The full path of this program, however long.
inline std::wstring ownPath() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) return path.substr(0, length);
    path.resize(path.size() * 2);
  }
}

// A file beside this program.
inline std::wstring besideSelf(const std::wstring& name) {
  const std::wstring self = ownPath();
  return self.substr(0, self.find_last_of(L"\\/") + 1) + name;
}
