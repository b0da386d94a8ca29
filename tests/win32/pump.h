#pragma once

#include <windows.h>

// Runs this thread's message loop for a while, as the program's loop would.
inline void pumpFor(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
}

// Runs the message loop until `done` holds or `ms` have passed; whether it
// holds. For what the system does in its own time (activation under Wine).
template <typename Predicate>
bool pumpUntil(Predicate done, DWORD ms = 5000) {
  const ULONGLONG end = GetTickCount64() + ms;
  while (!done()) {
    if (GetTickCount64() >= end) return false;
    pumpFor(10);
  }
  return true;
}
