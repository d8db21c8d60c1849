// The settings sheet on values the profile should not hold, and its buttons pressed by a
// message, as automation and accessibility tools press them (PSM_PRESSBUTTON). The sheet says
// what is wrong, lets the user mend it, and ends the same way whichever way OK reached it, so
// that what its pages accepted is what the window then uses.
#include "robustness/RobustnessFixture.h"
#include "resource.h"
#include "support/ModalDriver.h"

#include <commctrl.h>

#include <functional>

class SettingsSheetTest : public RobustnessTest {
protected:
    // A message box of this thread with this caption; the main window may share the caption.
    static HWND FindMessageBox(const wchar_t* caption) {
        struct Request {
            const wchar_t* caption;
            HWND found;
        } request{caption, nullptr};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND hWnd, LPARAM lParam) -> BOOL {
                auto* request = reinterpret_cast<Request*>(lParam);
                if (!IsWindowVisible(hWnd) || !GetDlgItem(hWnd, 0xFFFF) ||
                    WindowText(hWnd) != request->caption)
                    return TRUE;
                request->found = hWnd;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&request));
        return request.found;
    }

    // Picks "10 seconds" and ends the sheet by pressing the button with the message.
    void PickTenSecondsAndPress(int button) {
        CModalDriver driver;
        driver.Then([button] {
            HWND sheet = FindThreadWindow(L"#32770", L"Timer Settings");
            if (!sheet)
                return false;
            PickRange(sheet, 1);
            ::PostMessageW(sheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
            return true;
        });
        Click(IDC_BTN_TIMER_SETTINGS);
        EXPECT_TRUE(driver.Finished());
        EXPECT_FALSE(driver.TimedOut());
    }
};

TEST_F(SettingsSheetTest, OkPressedByMessageIsAnOk) {
    Open();
    PickTenSecondsAndPress(PSBTN_OK);
    EXPECT_EQ(10, m_dlg->m_countdown.GetRangeSeconds());
    Click(IDC_BTN_RESET);
    EXPECT_STREQ(L"00:00:10 000", Shown());
    Close();
    EXPECT_EQ(1u, Stored(kRangeSection, kRangeIndex).Number());
}

TEST_F(SettingsSheetTest, CancelPressedByMessageIsACancel) {
    Open();
    PickTenSecondsAndPress(PSBTN_CANCEL);
    EXPECT_EQ(3600, m_dlg->m_countdown.GetRangeSeconds());
    Click(IDC_BTN_RESET);
    EXPECT_STREQ(L"01:00:00 000", Shown());
    Close();
    EXPECT_EQ(9u, Stored(kRangeSection, kRangeIndex).Number());
}

TEST_F(SettingsSheetTest, ValuesOutOfRangeAreReportedAndCanBeMended) {
    struct Case {
        const char* what;
        const wchar_t* section;
        const wchar_t* name;
        DWORD value;
        int page;
        const wchar_t* boxCaption;
        const wchar_t* boxText;
        std::function<void(HWND page)> mend;
        std::function<void(CVantoraDlg& dlg)> check;
    } cases[] = {
        {"index 25", kRangeSection, kRangeIndex, 25, 0, L"Timer Range Options",
         L"Timer range is invalid",
         [](HWND page) {
             HWND list = ::GetDlgItem(page, IDC_COMBO_TIMER_RANGE);
             ::SendMessageW(list, CB_SETCURSEL, 1, 0);
             ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_COMBO_TIMER_RANGE, CBN_SELENDOK),
                            reinterpret_cast<LPARAM>(list));
         },
         [](CVantoraDlg& dlg) { EXPECT_EQ(10, dlg.m_countdown.GetRangeSeconds()); }},
        {"custom 99 hours", kRangeSection, kCustomHours, 99, 0, L"Vantora",
         L"Please enter an integer between 0 and 23.",
         [](HWND page) { ::SetDlgItemTextW(page, IDC_EDIT_HOURS, L"2"); },
         [](CVantoraDlg& dlg) { EXPECT_EQ(2 * 3600 + 65, dlg.m_countdown.GetRangeSeconds()); }},
        {"event type 5", kEventSection, kEventType, 5, 1, L"Timer Event Options",
         L"Timer event type is invalid",
         [](HWND page) {
             HWND list = ::GetDlgItem(page, IDC_COMBO_EVENT_TYPE);
             ::SendMessageW(list, CB_SETCURSEL, 1, 0);
             ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_COMBO_EVENT_TYPE, CBN_SELENDOK),
                            reinterpret_cast<LPARAM>(list));
         },
         [](CVantoraDlg& dlg) { EXPECT_EQ(1, dlg.m_nEventType); }},
        {"notify times 7", kEventSection, kNotifyTimes, 7, 1, L"Timer Event Options",
         L"Timer event notify times is invalid",
         [](HWND page) { ::SendDlgItemMessageW(page, IDC_COMBO_NOTIFY_TIMES, CB_SETCURSEL, 0, 0); },
         [](CVantoraDlg& dlg) {
             EXPECT_EQ(0, dlg.m_nNotifyTimes);
             EXPECT_FALSE(dlg.m_countdown.IsContinuous());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        App().DeleteTestRegistryKey();
        s_sounds.clear();
        s_trayCalls.clear();
        StoreNumber(kRangeSection, kRangeIndex, 0);
        StoreNumber(kRangeSection, kCustomMinutes, 1);
        StoreNumber(kRangeSection, kCustomSeconds, 5);
        StoreNumber(c.section, c.name, c.value);
        Open();
        CModalDriver driver;
        HWND sheet = nullptr, page = nullptr, box = nullptr;
        CString boxText;
        driver
            .Then([&] {
                sheet = FindThreadWindow(L"#32770", L"Timer Settings");
                if (!sheet)
                    return false;
                // Leaving the open page checks it, and selecting the open page leaves it: the
                // first page is taken as it opens, so no check runs inside this step.
                page = c.page == 0 ? reinterpret_cast<HWND>(
                                         ::SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0))
                                   : ShowPage(sheet, c.page);
                ::PostMessageW(::GetDlgItem(sheet, IDOK), BM_CLICK, 0, 0);
                return true;
            })
            .Then([&] {
                box = FindMessageBox(c.boxCaption);
                if (!box)
                    return false;
                boxText = MessageBoxText(box);
                ::PostMessageW(box, WM_COMMAND, IDOK, 0);
                return true;
            })
            .Then([&] {
                if (::IsWindow(box) && ::IsWindowVisible(box))
                    return false;
                // The sheet stayed open on the page that refused.
                EXPECT_EQ(page, reinterpret_cast<HWND>(
                                    ::SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)));
                c.mend(page);
                ::PostMessageW(::GetDlgItem(sheet, IDOK), BM_CLICK, 0, 0);
                return true;
            });
        Click(IDC_BTN_TIMER_SETTINGS);
        EXPECT_TRUE(driver.Finished());
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_STREQ(c.boxText, boxText);
        c.check(*m_dlg);
        // And the window goes on: a run to the end with the mended values.
        Click(IDC_BTN_RESET);
        Click(IDC_BTN_START_STOP);
        Tick(static_cast<ULONGLONG>(m_dlg->m_countdown.GetRangeSeconds()) * 1000);
        EXPECT_FALSE(m_dlg->m_countdown.IsRunning()) << "it did not run out";
        EXPECT_FALSE(s_sounds.empty() && Balloons().empty()) << "no alert";
        m_dlg.reset();
    }
}
