#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/form1.h"
#include "app/program.h"
#include "tests/win32/program_fixture.h"
#include "tests/win32/pump.h"
#include "watcher/poll_watch.h"

namespace {

// Runs the e2e helper that moves the pointer with SendInput, built beside
// this test, and keeps the message loop going until it has ended.
// Its exit code: 0 when every move was taken, -1 when it could not be run
// or did not end.
DWORD sendMoves(const std::wstring& points) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring folder(self);
  folder.erase(folder.find_last_of(L"\\/") + 1);
  std::wstring command = L"\"" + folder + L"e2e-helpers\\send_moves.exe\" 0 " + points;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return static_cast<DWORD>(-1);
  }
  const bool ended = pumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 60000);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ended ? code : static_cast<DWORD>(-1);
}

class Rest : public ProgramTest {
 protected:
  void SetUp() override {
    SetCursorPos(300, 300);
    ASSERT_TRUE(pumpUntil([] { return watch().resting(); }, 10000)) << "the poll never rested";
  }
  static PollWatch& watch() { return program->watch(); }
  static components::TPointerWake& wake() { return watch().pointerWake(); }
  static bool awakeAtTheInterval() { return !watch().resting() && Form1->Timer2.armed() && Form1->Timer2.enabled(); }
};

TEST_F(Rest, TheStillPointerStopsThePollTimerAndRegistersRawInput) {
  EXPECT_FALSE(Form1->Timer2.armed());
  EXPECT_TRUE(wake().hearsRawInput());
  pumpFor(300);
  EXPECT_TRUE(watch().resting()) << "nothing wakes a still pointer's rest";
}

TEST_F(Rest, ARawInputMessageWakesThePollAtTheIntervalInForce) {
  SendMessageW(wake().handle(), WM_INPUT, RIM_INPUT, 0);
  EXPECT_TRUE(awakeAtTheInterval());
  EXPECT_EQ(Form1->Timer2.interval(), 100u);
  EXPECT_FALSE(wake().hearsRawInput()) << "raw input is registered only while at rest";
  EXPECT_TRUE(wake().wokenByInput());
}

TEST_F(Rest, TheCheckWakesThePollWhenThePointerMovesWithoutInput) {
  SetCursorPos(340, 300);  // no input event: as an X server moving its pointer
  ASSERT_TRUE(pumpUntil([] { return !watch().resting(); }, PollWatch::kRestCheckMs + 5000));
  EXPECT_FALSE(wake().wokenByInput());
  EXPECT_TRUE(awakeAtTheInterval());
}

std::set<DWORD> threadsOfThisProcess() {
  std::set<DWORD> ids;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ids.insert(entry.th32ThreadID);
  }
  CloseHandle(snapshot);
  return ids;
}

// The wake arms the poll before its check's event goes: the timer service's
// thread (under Wine it ends with its last event) runs on, and the first
// tick does not wait for a new one to start.
TEST_F(Rest, TheTimerServicesThreadRunsOnThroughTheWake) {
  const std::set<DWORD> atRest = threadsOfThisProcess();
  SendMessageW(wake().handle(), WM_INPUT, RIM_INPUT, 0);
  ASSERT_TRUE(awakeAtTheInterval());
  pumpFor(300);
  const std::set<DWORD> awake = threadsOfThisProcess();
  for (const DWORD id : atRest) EXPECT_EQ(awake.count(id), 1u) << "thread " << id << " ended at the wake";
}

TEST_F(Rest, AnotherProgramsSendInputWakesThePollAtOnce) {
  // In one loaded full run Wine handed such a move to no raw input at all
  // (the helper's SendInput had taken it): the move is made again, as a user
  // moves on, and it must still be an input event that wakes the poll.
  bool woken = false;
  for (int attempt = 0; attempt < 3 && !woken; ++attempt) {
    ASSERT_EQ(sendMoves(attempt % 2 == 0 ? L"310,300" : L"300,300"), 0u);
    woken = pumpUntil([] { return !watch().resting(); }, 1000);
  }
  ASSERT_TRUE(woken);
  EXPECT_TRUE(wake().wokenByInput()) << "the input event woke it, not the slow check";
  EXPECT_TRUE(awakeAtTheInterval());
}

TEST_F(Rest, TheLauncherShowingWakesThePollAndKeepsItAwake) {
  Form1->popUp({100, 100});
  EXPECT_TRUE(awakeAtTheInterval());
  pumpFor(2 * jostlebar::Stillness::kStillMs);
  EXPECT_FALSE(watch().resting());
  Form1->inilan();
}

TEST_F(Rest, ResumingFromTheSettingsDialogEndsTheRest) {
  watch().resume();
  EXPECT_TRUE(awakeAtTheInterval());
  EXPECT_FALSE(wake().armed());
  EXPECT_FALSE(wake().hearsRawInput());
}

}  // namespace
