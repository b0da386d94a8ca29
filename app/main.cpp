// Program entry: one instance at a time, three forms, the message loop.
#include <windows.h>

#include "app/form1.h"
#include "forms/application.h"
#include "items/form3.h"
#include "settings/form2.h"

namespace {

constexpr wchar_t kMutexName[] = L"MutexObjectForApp";

// True when another instance holds the name. A creation that finds the mutex
// already there counts too: two starts at the same moment cannot both run.
bool anotherInstanceRuns(HANDLE& ours) {
  if (HANDLE found = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, kMutexName)) {
    CloseHandle(found);
    return true;
  }
  ours = CreateMutexW(nullptr, FALSE, kMutexName);
  if (ours != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(ours);
    ours = nullptr;
    return true;
  }
  return false;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  HANDLE mutex = nullptr;
  if (anotherInstanceRuns(mutex)) return 0;

  auto& app = forms::Application::instance();
  try {
    app.initialize();
    app.setTitle(L"Jostlebar");
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form3 = new TForm3;
    app.run();
  } catch (const forms::Exception& e) {
    app.showException(e);
  }
  if (mutex != nullptr) ReleaseMutex(mutex);
  delete Form1;  // disarms the timers first
  delete Form3;
  delete Form2;
  return 0;
}
