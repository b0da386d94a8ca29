// gui_objects TITLE: counts the GUI objects of the process that owns the
// top-level window of the program's form class with that title, one line
// each: "windows N" (its windows, top-level and child), then "gdi TYPE N" for
// every type of GDI object it holds. Exit code 1 when there is no such window
// or its process cannot be read.
//
// GetGuiResources answers 0 under Wine, but Wine keeps each process's GDI
// handle table in the process's own memory, where the PEB points to it, as
// older Windows did; so the table is read from outside.
#include <windows.h>

#include <winternl.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "forms/handles.h"
#include "forms/names.h"
#include "tests/e2e/helpers/write_line.h"

namespace {

// Wine's entry of the GDI handle table (GDI_HANDLE_ENTRY, 64-bit); a free
// entry has type 0.
struct GdiEntry {
  std::uint64_t object;
  std::uint32_t owner;
  std::uint16_t unique;
  std::uint8_t type;
  std::uint8_t flags;
  std::uint64_t userPointer;
};
static_assert(sizeof(GdiEntry) == 24);
constexpr std::size_t kGdiEntries = 0x10000;
constexpr std::size_t kEntriesPerRead = 0x800;
constexpr std::size_t kPebGdiTableOffset = 0xF8;  // PEB.GdiSharedHandleTable, 64-bit

struct WindowCount {
  DWORD processId;
  int windows = 0;
};

BOOL CALLBACK countChild(HWND, LPARAM context) {
  ++reinterpret_cast<WindowCount*>(context)->windows;
  return TRUE;
}

BOOL CALLBACK countTopLevel(HWND window, LPARAM context) {
  auto* count = reinterpret_cast<WindowCount*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == count->processId) {
    ++count->windows;
    EnumChildWindows(window, countChild, context);
  }
  return TRUE;
}

// The GDI handle table of the process, or an empty one with a message on
// standard error when it cannot be read.
std::vector<GdiEntry> readGdiTable(DWORD processId) {
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  const auto failed = [&](const wchar_t* step) {
    writeLine(err, std::wstring(L"gui_objects: ") + step + L" failed, error " + std::to_wstring(GetLastError()));
    return std::vector<GdiEntry>();
  };
  const forms::UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
  if (!process) return failed(L"OpenProcess");
  PROCESS_BASIC_INFORMATION info{};
  if (NtQueryInformationProcess(process.get(), ProcessBasicInformation, &info, sizeof info, nullptr) != 0)
    return failed(L"NtQueryInformationProcess");
  std::uint64_t address = 0;
  const auto* field = reinterpret_cast<const char*>(info.PebBaseAddress) + kPebGdiTableOffset;
  if (!ReadProcessMemory(process.get(), field, &address, sizeof address, nullptr) || address == 0)
    return failed(L"reading the PEB");
  // In pieces: the wineserver copies each read through a buffer of its own,
  // and one of the table's 1.5 MB would stay in its memory afterwards.
  std::vector<GdiEntry> table(kGdiEntries);
  for (std::size_t first = 0; first < kGdiEntries; first += kEntriesPerRead) {
    const auto* from = reinterpret_cast<const GdiEntry*>(address) + first;
    if (!ReadProcessMemory(process.get(), from, &table[first], kEntriesPerRead * sizeof(GdiEntry), nullptr))
      return failed(L"reading the GDI table");
  }
  return table;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  HWND window = FindWindowW(forms::names::kFormClass, argv[1]);
  if (window == nullptr) {
    writeLine(GetStdHandle(STD_ERROR_HANDLE), L"gui_objects: no such window");
    return 1;
  }
  WindowCount count{};
  GetWindowThreadProcessId(window, &count.processId);
  const std::vector<GdiEntry> table = readGdiTable(count.processId);
  if (table.empty()) return 1;
  EnumWindows(countTopLevel, reinterpret_cast<LPARAM>(&count));

  std::map<int, int> gdi;
  for (const GdiEntry& entry : table) {
    if (entry.type != 0) ++gdi[entry.type];
  }
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  writeLine(out, L"windows " + std::to_wstring(count.windows));
  for (const auto& [type, objects] : gdi)
    writeLine(out, L"gdi " + std::to_wstring(type) + L" " + std::to_wstring(objects));
  return 0;
}
