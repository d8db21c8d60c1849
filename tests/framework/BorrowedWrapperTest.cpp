// The framework's borrowed wrappers: a window the program only talks to (a control of a template,
// a tooltip) gets a wrapper object when the program asks for it by handle. Windows come and go all
// day, each with a handle value of its own; their wrappers must go with them.
#include "framework/Wnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
constexpr int kControls = 5;
constexpr int kRounds = 10;

// A window of the program's own with controls it did not make, each asked for by its handle.
size_t OpenAndCloseWindowWithControls() {
    CWnd window;
    if (!window.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr))
        return 0;
    for (int i = 0; i < kControls; ++i) {
        HWND control = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, window.m_hWnd,
                                         nullptr, nullptr, nullptr);
        EXPECT_NE(nullptr, CWnd::FromHandle(control));
    }
    const size_t whileOpen = CWnd::BorrowedCount();
    window.DestroyWindow();
    return whileOpen;
}
} // namespace

// Each round's controls have wrappers while the window is open, and none once it is closed.
TEST(BorrowedWrapper, GoWithTheirWindows) {
    const size_t before = CWnd::BorrowedCount();
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        EXPECT_EQ(before + kControls, OpenAndCloseWindowWithControls());
        EXPECT_EQ(before, CWnd::BorrowedCount());
    }
}

// A wrapper of a window that is still there stays, the same object, when another window ends.
TEST(BorrowedWrapper, StayWhileTheirWindowIsThere) {
    HWND lasting = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     nullptr, nullptr);
    CWnd* wrapper = CWnd::FromHandle(lasting);
    OpenAndCloseWindowWithControls();
    EXPECT_EQ(wrapper, CWnd::FromHandle(lasting));
    EXPECT_EQ(lasting, wrapper->m_hWnd);
    ::DestroyWindow(lasting);
}
