#include "watcher/free_res.h"

#include <windows.h>

#include "forms/exception.h"

namespace {

[[noreturn]] void fail(const wchar_t* message) { throw forms::Exception(message); }

}  // namespace

#if defined(__i386__)

// The kernel's 16-bit module services exist only as unnamed exports (ordinals
// 35 to 37); the import library made from kernel16.def binds them by ordinal.
extern "C" {
DWORD WINAPI LoadLibrary16(LPCSTR name);
VOID WINAPI FreeLibrary16(DWORD instance);
DWORD WINAPI GetProcAddress16(DWORD instance, LPCSTR name);
}

namespace {

struct Module16 {
  DWORD instance;
  ~Module16() { FreeLibrary16(instance); }
};

struct Module32 {
  HMODULE module;
  ~Module32() {
    if (module != nullptr) FreeLibrary(module);
  }
};

// QT_Thunk calls a 16-bit function at a 16:16 address given in EDX, with the
// arguments pushed as the 16-bit callee expects them; it needs scratch space
// below the caller's frame, hence the reserve.
__attribute__((noinline)) WORD callThunk(FARPROC thunk, DWORD target, WORD kind) {
  volatile char reserve[0x40] = {};
  asm volatile("" : : "r"(reserve) : "memory");
  WORD result = 0;
  asm volatile(
      "movl %%esp, %%esi\n\t"
      "pushw %w[kind]\n\t"
      "movl %[target], %%edx\n\t"
      "call *%[thunk]\n\t"
      "movl %%esi, %%esp\n\t"
      : "=a"(result)
      : [kind] "r"(kind), [target] "r"(target), [thunk] "r"(thunk)
      : "ecx", "edx", "esi", "memory", "cc");
  return result;
}

}  // namespace

std::uint16_t GetFreeRes(std::uint16_t kind) {
  const Module16 user{LoadLibrary16("User.exe")};
  if (user.instance < 32) fail(L"Faild to call User.exe");
  const DWORD function = GetProcAddress16(user.instance, "GetFreeSystemResources");
  if (function == 0) fail(L"Faild to call function");
  const Module32 kernel{LoadLibraryA("Kernel32.dll")};
  if (kernel.module == nullptr) fail(L"Faild to call Kernel32.dll");
  const FARPROC thunk = GetProcAddress(kernel.module, "QT_Thunk");
  if (thunk == nullptr) fail(L"Faild to call QT_Thunk");
  return callThunk(thunk, function, kind);
}

#else

// A 64-bit process has no 16-bit services: loading the 16-bit user module is
// the step that fails.
std::uint16_t GetFreeRes(std::uint16_t) { fail(L"Faild to call User.exe"); }

#endif

std::int32_t FreeSystemRes() { return GetFreeRes(0); }
std::int32_t FreeGDIRes() { return GetFreeRes(1); }
std::int32_t FreeUserRes() { return GetFreeRes(2); }

bool IsWinNT() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  GetVersionExW(&info);
  return info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}
