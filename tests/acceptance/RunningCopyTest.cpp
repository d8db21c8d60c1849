// A second launch while Vantora runs, as a user (or a shortcut, or a script) makes one: the
// built program started twice as processes of their own, the running copy read back from
// outside.
#include "acceptance/OutsideWindows.h"
#include "acceptance/ProgramProcess.h"
#include "acceptance/TestPrefix.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// A fresh Wine process can take a while on a busy machine; nothing else should come near.
constexpr DWORD kStartLimitMs = 30000;
constexpr DWORD kStepLimitMs = 10000;
// A second launch waits for a copy that is starting; it must still end well within this.
constexpr DWORD kLaunchLimitMs = 45000;

HWND MainWindowOf(const CProgramProcess& program) {
    return FindProcessWindow(program.Id(), L"#32770", L"Vantora");
}

class RunningCopyTest : public testing::Test {
protected:
    void SetUp() override {
        std::wstring prefix;
        ASSERT_TRUE(InTestPrefix(prefix))
            << "runs only in the build's own test prefix " << VANTORA_TEST_WINEPREFIX
            << " (scripts/test sets it), since it deletes the program's settings; WINEPREFIX is "
            << testing::PrintToString(prefix);
        DeleteProgramSettings();
    }

    void TearDown() override {
        // The copies that ran are ended whatever happened (each object ends its own).
        m_first.reset();
        m_second.reset();
        DeleteProgramSettings();
    }

    // Starts the running copy and waits for its main window.
    HWND StartFirst() {
        m_first = std::make_unique<CProgramProcess>();
        if (!m_first->Start(ProgramPath()))
            return nullptr;
        HWND main = nullptr;
        WaitUntil([&] { return (main = MainWindowOf(*m_first)) != nullptr; }, kStartLimitMs);
        return main;
    }

    // A second launch with these arguments, run to its end; its exit code.
    DWORD Launch(const std::wstring& arguments) {
        m_second = std::make_unique<CProgramProcess>();
        if (!m_second->Start(ProgramPath(), arguments))
            return STILL_ACTIVE;
        if (!m_second->WaitForExit(kLaunchLimitMs))
            return STILL_ACTIVE;
        return m_second->ExitCode();
    }

    static void HideInTray(HWND main) {
        PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }, kStepLimitMs))
            << "minimising did not hide the window";
    }

    std::unique_ptr<CProgramProcess> m_first;
    std::unique_ptr<CProgramProcess> m_second;
};
} // namespace

// Started again while it is hidden in the tray, Vantora opens no second window: the one that
// runs comes out of the tray, and the second launch ends at once.
TEST_F(RunningCopyTest, ASecondLaunchBringsTheCopyHiddenInTheTrayForward) {
    HWND main = StartFirst();
    ASSERT_NE(nullptr, main) << "the first copy showed no main window";
    HideInTray(main);

    EXPECT_EQ(0u, Launch(L""));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }, kStepLimitMs))
        << "the running copy stayed in the tray";
    EXPECT_FALSE(IsIconic(main));
    EXPECT_TRUE(m_first->IsRunning());

    PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(m_first->WaitForExit(kStepLimitMs));
    EXPECT_EQ(0u, m_first->ExitCode());
}

// Two launches at the same moment: one becomes the running copy, the other hands itself over
// to it and ends; never two windows.
TEST_F(RunningCopyTest, TwoLaunchesAtOnceMakeOneCopy) {
    CProgramProcess a, b;
    ASSERT_TRUE(a.Start(ProgramPath()));
    ASSERT_TRUE(b.Start(ProgramPath()));
    const CProgramProcess* ended = nullptr;
    bool twoWindows = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            twoWindows = twoWindows || (MainWindowOf(a) && MainWindowOf(b));
            ended = !a.IsRunning() ? &a : !b.IsRunning() ? &b : nullptr;
            return ended != nullptr;
        },
        kLaunchLimitMs, 20))
        << "both launches still run";
    // A copy with a window of its own would not have ended by itself: this one handed over.
    EXPECT_EQ(0u, ended->ExitCode());
    EXPECT_FALSE(twoWindows);
    const CProgramProcess& running = ended == &a ? b : a;
    HWND main = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (main = MainWindowOf(running)) != nullptr; }, kStartLimitMs));
    EXPECT_TRUE(running.IsRunning());
    PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(running.WaitForExit(kStepLimitMs));
}
