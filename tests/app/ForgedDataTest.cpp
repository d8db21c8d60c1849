// Another program may send the running copy's windows anything. Data of megabytes that the
// system cannot hand over makes the thread's wait for its next message fail; the window that
// waits (the main window alone, or the About box or the settings sheet in front of it) stays
// open and goes on, rather than ending the program without storing its settings.
#include "app/MainWindowFixture.h"
#include "support/BuildMachinePath.h"
#include "support/ModalDriver.h"
#include "resource.h"

#include <memory>

namespace {
constexpr size_t kForgedBytes = 3 * 1024 * 1024;

// Another process that sends `window` WM_COPYDATA of `bytes`; ended when the object goes.
class CForgedSender {
public:
    CForgedSender(HWND window, size_t bytes) {
        std::wstring command = L"\"" + BuildMachinePath(VANTORA_COPYDATA_SENDER_PATH) + L"\" " +
                               std::to_wstring(reinterpret_cast<INT_PTR>(window)) + L" " +
                               std::to_wstring(bytes);
        STARTUPINFOW startup{sizeof(startup)};
        m_started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &m_info) != FALSE;
        if (!m_started)
            m_startError = GetLastError();
    }
    ~CForgedSender() {
        if (!m_started)
            return;
        if (WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(m_info.hProcess, 1);
        CloseHandle(m_info.hThread);
        CloseHandle(m_info.hProcess);
    }
    CForgedSender(const CForgedSender&) = delete;
    CForgedSender& operator=(const CForgedSender&) = delete;

    bool Started() const { return m_started; }
    DWORD StartError() const { return m_startError; }
    bool Ended() const { return WaitForSingleObject(m_info.hProcess, 0) == WAIT_OBJECT_0; }

private:
    PROCESS_INFORMATION m_info{};
    bool m_started = false;
    DWORD m_startError = 0;
};

bool QuitWaiting() {
    MSG msg;
    return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}
} // namespace

TEST_F(MainWindowTest, DataTooLargeToTakeInEndsNoModalLoop) {
    const struct Case {
        const char* what;
        UINT command;           // opens the window in front; 0: none
        const wchar_t* caption; // of the window in front
    } cases[] = {
        {"the main window alone", 0, nullptr},
        {"the About box", ID_MENU_ABOUT, L"About Vantora"},
        {"the settings sheet", IDC_BTN_TIMER_SETTINGS, L"Timer Settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVantoraDlg dlg;
        AfxGetApp()->m_pMainWnd = &dlg;
        HWND front = nullptr;
        std::unique_ptr<CForgedSender> sender;
        bool stillOpen = false;
        CModalDriver driver(60000);
        driver
            .Then([&] {
                if (!dlg.m_bStartupFinished)
                    return false;
                if (c.command)
                    dlg.PostMessage(WM_COMMAND, MAKEWPARAM(c.command, BN_CLICKED));
                return true;
            })
            .Then([&] {
                front = c.caption ? FindThreadWindow(L"#32770", c.caption) : dlg.m_hWnd;
                if (!front)
                    return false;
                sender = std::make_unique<CForgedSender>(dlg.m_hWnd, kForgedBytes);
                EXPECT_TRUE(sender->Started()) << "error " << sender->StartError();
                return true;
            })
            .Then([&] {
                if (sender->Started() && !sender->Ended())
                    return false;
                stillOpen = ::IsWindow(front) && ::IsWindowVisible(front);
                if (front != dlg.m_hWnd)
                    ::PostMessageW(front, WM_COMMAND, IDCANCEL, 0);
                return true;
            })
            .Then([&] {
                if (front != dlg.m_hWnd && ::IsWindow(front))
                    return false;
                dlg.PostMessage(WM_CLOSE);
                return true;
            });
        dlg.DoModal();
        AfxGetApp()->m_pMainWnd = nullptr;
        EXPECT_TRUE(stillOpen) << "the window in front went with the data";
        EXPECT_TRUE(driver.Finished());
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_FALSE(QuitWaiting()) << "a loop asked the program to end";
    }
}
