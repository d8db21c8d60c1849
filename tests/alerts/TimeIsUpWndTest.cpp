// The "Time is up" window as a real window on its real template: the rows it shows and how the
// "ago" counts on, what its buttons, keys and close box tell the owner (the selected rows, or
// every row when none is selected), the snooze time chosen and kept, and that it comes up over
// other windows without taking the keyboard focus and goes away when no row is left.
#include "alerts/TimeIsUpWnd.h"
#include "support/KeyPress.h"
#include "support/TestApp.h"
#include "support/TypingWindow.h"
#include "resource.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
constexpr unsigned long long kSecond = TimeIsUpText::kTicksPerSecond;
// 2026-12-13 13:05:00 UTC.
constexpr unsigned long long kRanOut = 134416407000000000ULL;

struct RecordingOwner : CTimeIsUpWnd::Owner {
    struct Call {
        std::string what;
        std::vector<int> ids;
        unsigned seconds = 0;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    void OnSnooze(const std::vector<int>& ids, unsigned seconds) override {
        calls.push_back({"snooze", ids, seconds});
    }
    void OnRestart(const std::vector<int>& ids) override { calls.push_back({"restart", ids}); }
    void OnStop(const std::vector<int>& ids) override { calls.push_back({"stop", ids}); }
    void OnCloseAll(const std::vector<int>& ids) override { calls.push_back({"close", ids}); }
};

void PrintTo(const RecordingOwner::Call& call, std::ostream* out) {
    *out << call.what << " " << testing::PrintToString(call.ids) << " " << call.seconds;
}

const std::vector<TimeIsUpRow> kThreeRows = {
    {0, L"Countdown", kRanOut, false},
    {7, L"Tea", kRanOut + 30 * kSecond, false},
    {9, L"Parking meter", kRanOut - 3600 * kSecond, true},
};

// A key pressed and let go as the program's message loop hands it on.
void TypeKey(WPARAM key) {
    PressKey(WM_KEYDOWN, key, 1);
    PressKey(WM_KEYUP, key, 0xC0000001);
}

// Counts the texts set in the list's cells.
LRESULT CALLBACK CountCellTexts(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR count) {
    if (message == LVM_SETITEMTEXTW)
        ++*reinterpret_cast<int*>(count);
    return ::DefSubclassProc(hWnd, message, wParam, lParam);
}

class TimeIsUpWndTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_window.Create()); }
    void TearDown() override { m_window.DestroyWindow(); }

    // The user clicks into the window.
    void Activate() {
        m_window.ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_window.m_hWnd);
        ::SetFocus(List());
        PumpMessages();
    }

    HWND Item(UINT id) const { return ::GetDlgItem(m_window.m_hWnd, static_cast<int>(id)); }
    HWND List() const { return Item(IDC_TIMESUP_LIST); }
    std::wstring Text(HWND hWnd) const {
        wchar_t text[256] = L"";
        ::GetWindowTextW(hWnd, text, 256);
        return text;
    }
    std::wstring Cell(int row, int column) const {
        wchar_t text[256] = L"";
        ListView_GetItemText(List(), row, column, text, 256);
        return text;
    }
    void Select(std::initializer_list<int> rows) {
        ListView_SetItemState(List(), -1, 0, LVIS_SELECTED);
        for (int row : rows)
            ListView_SetItemState(List(), row, LVIS_SELECTED, LVIS_SELECTED);
    }
    void Click(UINT id) {
        ::SendMessageW(Item(id), BM_CLICK, 0, 0);
        PumpMessages();
    }

    RecordingOwner m_owner;
    CTimeIsUpWnd m_window{m_owner};
};
} // namespace

TEST_F(TimeIsUpWndTest, MadeHiddenWithItsTitleButtonsAndSnoozeChoices) {
    EXPECT_FALSE(::IsWindowVisible(m_window.m_hWnd));
    EXPECT_EQ(L"Time is up", Text(m_window.m_hWnd));
    EXPECT_EQ(L"&Snooze", Text(Item(IDC_TIMESUP_SNOOZE)));
    EXPECT_EQ(L"&Restart", Text(Item(IDC_TIMESUP_RESTART)));
    EXPECT_EQ(L"S&top", Text(Item(IDC_TIMESUP_STOP)));
    EXPECT_EQ(L"With no row selected, the buttons act on every row.", Text(Item(IDC_TIMESUP_NOTE)));
    EXPECT_EQ(IDC_TIMESUP_STOP, LOWORD(m_window.SendMessage(DM_GETDEFID)));
    std::vector<std::wstring> choices;
    for (int index = 0; index < m_window.m_cboSnoozeTime.GetCount(); ++index) {
        CString text;
        m_window.m_cboSnoozeTime.GetLBText(index, text);
        choices.push_back(text.str());
    }
    EXPECT_EQ((std::vector<std::wstring>{L"1 minute", L"5 minutes", L"10 minutes", L"15 minutes"}),
              choices);
    EXPECT_EQ(1, m_window.m_cboSnoozeTime.GetCurSel());
    EXPECT_EQ(5u, m_window.GetSnoozeMinutes());
}

TEST_F(TimeIsUpWndTest, ShowsARowForEachCountdownThatIsUp) {
    m_window.SetRows(kThreeRows);
    const unsigned long long now = kRanOut + 42 * kSecond + kSecond / 2;
    m_window.Refresh(now);
    ASSERT_EQ(3, ListView_GetItemCount(List()));
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const TimeIsUpText::RowTexts texts = TimeIsUpText::Format(kThreeRows[row], now);
        EXPECT_EQ(texts.name, Cell(row, 0));
        EXPECT_EQ(texts.ranOut, Cell(row, 1));
        EXPECT_EQ(texts.ago, Cell(row, 2));
    }
    EXPECT_EQ(L"Tea", Cell(1, 0));
    EXPECT_EQ(L"42 s ago", Cell(0, 2));
    EXPECT_EQ(L"12 s ago", Cell(1, 2));
    EXPECT_EQ(L"1 h ago", Cell(2, 2));
    EXPECT_EQ(0u, Cell(0, 1).find(L"ran out "));
    EXPECT_EQ(std::wstring::npos, Cell(0, 1).find(L"while Vantora was closed"));
    EXPECT_NE(std::wstring::npos, Cell(2, 1).find(L" while Vantora was closed"));
}

// Each second the owner refreshes the window; a cell is set only when its text changes.
TEST_F(TimeIsUpWndTest, TheAgoCountsOnAndOnlyChangedTextsAreSet) {
    m_window.SetRows({kThreeRows[0]});
    m_window.Refresh(kRanOut + 58 * kSecond);
    EXPECT_EQ(L"58 s ago", Cell(0, 2));
    int sets = 0;
    ASSERT_TRUE(::SetWindowSubclass(List(), CountCellTexts, 1, reinterpret_cast<DWORD_PTR>(&sets)));
    for (unsigned long long tenth = 1; tenth < 10; ++tenth)
        m_window.Refresh(kRanOut + 58 * kSecond + tenth * kSecond / 10);
    EXPECT_EQ(0, sets);
    m_window.Refresh(kRanOut + 59 * kSecond);
    EXPECT_EQ(L"59 s ago", Cell(0, 2));
    EXPECT_EQ(1, sets);
    m_window.Refresh(kRanOut + 60 * kSecond);
    EXPECT_EQ(L"1 min ago", Cell(0, 2));
    m_window.Refresh(kRanOut + 3 * 60 * kSecond + 59 * kSecond);
    EXPECT_EQ(L"3 min ago", Cell(0, 2));
    ::RemoveWindowSubclass(List(), CountCellTexts, 1);
}

// Each button acts on the selected rows, or on every row when none is selected.
TEST_F(TimeIsUpWndTest, ButtonsTellTheOwnerTheSelectedRowsOrAll) {
    m_window.SetRows(kThreeRows);
    m_window.ShowOn(nullptr);
    const struct Case {
        std::initializer_list<int> selected;
        std::vector<int> ids;
    } cases[] = {{{}, {0, 7, 9}}, {{1}, {7}}, {{0, 2}, {0, 9}}};
    for (const Case& c : cases) {
        Select(c.selected);
        EXPECT_EQ(c.ids, m_window.TargetIds());
        m_owner.calls.clear();
        Click(IDC_TIMESUP_SNOOZE);
        Click(IDC_TIMESUP_RESTART);
        Click(IDC_TIMESUP_STOP);
        EXPECT_EQ((std::vector<RecordingOwner::Call>{
                      {"snooze", c.ids, 300}, {"restart", c.ids}, {"stop", c.ids}}),
                  m_owner.calls);
    }
    // The window acts on nothing itself: the rows stay until the owner says otherwise.
    EXPECT_EQ(3, ListView_GetItemCount(List()));
    EXPECT_TRUE(::IsWindowVisible(m_window.m_hWnd));
}

// Once the user is in the window: S snoozes, R restarts, Enter stops (the default button), and
// Escape is the close box, which stops every row whatever is selected.
TEST_F(TimeIsUpWndTest, KeysActOnceTheUserIsInTheWindow) {
    m_window.SetRows(kThreeRows);
    Activate();
    Select({2});
    TypeKey('S');
    TypeKey('R');
    TypeKey(VK_RETURN);
    TypeKey(VK_ESCAPE);
    const std::vector<int> selected{9};
    const std::vector<int> all{0, 7, 9};
    EXPECT_EQ(
        (std::vector<RecordingOwner::Call>{
            {"snooze", selected, 300}, {"restart", selected}, {"stop", selected}, {"close", all}}),
        m_owner.calls);

    // With Ctrl held, S and R are not the window's.
    m_owner.calls.clear();
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] |= 0x80;
    ::SetKeyboardState(keys);
    TypeKey('S');
    TypeKey('R');
    keys[VK_CONTROL] &= 0x7F;
    ::SetKeyboardState(keys);
    EXPECT_TRUE(m_owner.calls.empty());

    // While the drop-down is open, its keys are its own.
    ::SetFocus(m_window.m_cboSnoozeTime.m_hWnd);
    m_window.m_cboSnoozeTime.ShowDropDown(TRUE);
    ASSERT_TRUE(m_window.m_cboSnoozeTime.GetDroppedState());
    TypeKey('S');
    TypeKey('R');
    m_window.m_cboSnoozeTime.ShowDropDown(FALSE);
    EXPECT_TRUE(m_owner.calls.empty());
}

TEST_F(TimeIsUpWndTest, TheCloseBoxStopsEveryRowAndLeavesTheWindowToItsOwner) {
    m_window.SetRows(kThreeRows);
    m_window.ShowOn(nullptr);
    Select({1});
    m_window.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    PumpMessages();
    EXPECT_EQ((std::vector<RecordingOwner::Call>{{"close", {0, 7, 9}}}), m_owner.calls);
    EXPECT_TRUE(::IsWindow(m_window.m_hWnd));
}

// The user picks 10 minutes from the drop-down with the keyboard: Snooze passes 600 s, and the
// owner reads the choice back to keep it.
TEST_F(TimeIsUpWndTest, SnoozeTakesTheChosenTimeAndRemembersIt) {
    m_window.SetRows(kThreeRows);
    Activate();
    ::SetFocus(m_window.m_cboSnoozeTime.m_hWnd);
    TypeKey(VK_DOWN);
    EXPECT_EQ(10u, m_window.GetSnoozeMinutes());
    Click(IDC_TIMESUP_SNOOZE);
    ASSERT_EQ(1u, m_owner.calls.size());
    EXPECT_EQ(600u, m_owner.calls[0].seconds);
    // New rows keep the choice.
    m_window.SetRows({kThreeRows[1]});
    EXPECT_EQ(10u, m_window.GetSnoozeMinutes());
    EXPECT_EQ(2, m_window.m_cboSnoozeTime.GetCurSel());
}

// What the owner keeps in the profile comes back; a time the drop-down does not offer (a profile
// written by hand) gives the default.
TEST(TimeIsUpSnoozeChoice, SetBeforeOrAfterTheWindowIsMade) {
    RecordingOwner owner;
    const struct Case {
        unsigned kept;
        unsigned minutes;
        int shown;
    } cases[] = {{1, 1, 0}, {5, 5, 1}, {10, 10, 2}, {15, 15, 3}, {0, 5, 1}, {7, 5, 1}, {60, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        CTimeIsUpWnd before(owner);
        before.SetSnoozeMinutes(c.kept);
        ASSERT_TRUE(before.Create());
        CTimeIsUpWnd after(owner);
        ASSERT_TRUE(after.Create());
        after.SetSnoozeMinutes(c.kept);
        for (CTimeIsUpWnd* window : {&before, &after}) {
            EXPECT_EQ(c.minutes, window->GetSnoozeMinutes());
            EXPECT_EQ(c.shown, window->m_cboSnoozeTime.GetCurSel());
        }
    }
}

// The user types into another program; the window comes up on top, on the monitor of the
// countdown's window, and the program the user types into keeps the focus.
TEST_F(TimeIsUpWndTest, ComesUpOnTopWithoutTakingTheFocus) {
    const CTypingWindow typingWindow;
    const HWND typing = typingWindow.Handle();
    ASSERT_EQ(typing, ::GetForegroundWindow());
    m_window.SetRows(kThreeRows);
    m_window.Refresh(kRanOut + kSecond);
    m_window.ShowOn(typing);
    PumpMessages();

    EXPECT_TRUE(::IsWindowVisible(m_window.m_hWnd));
    EXPECT_TRUE(::GetWindowLongW(m_window.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(::MonitorFromWindow(typing, MONITOR_DEFAULTTONULL),
              ::MonitorFromWindow(m_window.m_hWnd, MONITOR_DEFAULTTONULL));
    EXPECT_EQ(typing, ::GetForegroundWindow());
    EXPECT_EQ(typing, ::GetActiveWindow());
    EXPECT_EQ(typing, ::GetFocus());

    // Another countdown runs out: the window, already up, stays where it is.
    RECT before{};
    ::GetWindowRect(m_window.m_hWnd, &before);
    m_window.SetWindowPos(nullptr, before.left + 25, before.top + 15, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_window.ShowOn(typing);
    PumpMessages();
    RECT after{};
    ::GetWindowRect(m_window.m_hWnd, &after);
    EXPECT_EQ(before.left + 25, after.left);
    EXPECT_EQ(before.top + 15, after.top);
    EXPECT_EQ(typing, ::GetForegroundWindow());
}

TEST_F(TimeIsUpWndTest, GoesAwayWhenNoRowIsLeft) {
    m_window.SetRows(kThreeRows);
    m_window.ShowOn(nullptr);
    ASSERT_TRUE(::IsWindowVisible(m_window.m_hWnd));
    m_window.SetRows({kThreeRows[2]});
    EXPECT_TRUE(::IsWindowVisible(m_window.m_hWnd));
    EXPECT_EQ(1, ListView_GetItemCount(List()));
    m_window.SetRows({});
    EXPECT_FALSE(::IsWindowVisible(m_window.m_hWnd));
    EXPECT_EQ(0, ListView_GetItemCount(List()));
    m_window.ShowOn(nullptr);
    EXPECT_FALSE(::IsWindowVisible(m_window.m_hWnd)) << "shown with nothing to act on";
    // The next countdown that runs out brings it back.
    m_window.SetRows({kThreeRows[1]});
    m_window.ShowOn(nullptr);
    EXPECT_TRUE(::IsWindowVisible(m_window.m_hWnd));
    EXPECT_EQ(L"Tea", Cell(0, 0));
}

// A countdown is stopped elsewhere while the user has another selected: the selection stays on
// the same countdown, wherever its row now is.
TEST_F(TimeIsUpWndTest, TheSelectionFollowsItsCountdownWhenTheRowsChange) {
    m_window.SetRows(kThreeRows);
    m_window.ShowOn(nullptr);
    Select({2});
    m_window.SetRows({kThreeRows[1], kThreeRows[2]});
    EXPECT_EQ((std::vector<int>{9}), m_window.TargetIds());
    EXPECT_EQ(L"Parking meter", Cell(1, 0));
    // Its countdown gone too, nothing is selected: the buttons act on all that is left.
    m_window.SetRows({kThreeRows[1]});
    EXPECT_EQ((std::vector<int>{7}), m_window.TargetIds());
}

// The owner may take the rows away, or end the window, from inside what it is told.
TEST(TimeIsUpWndOwnerTest, TheOwnerMayEndTheWindowWhenTold) {
    struct EndingOwner : RecordingOwner {
        CTimeIsUpWnd* window = nullptr;
        void OnStop(const std::vector<int>& ids) override {
            RecordingOwner::OnStop(ids);
            window->SetRows({});
        }
        void OnCloseAll(const std::vector<int>& ids) override {
            RecordingOwner::OnCloseAll(ids);
            window->DestroyWindow();
        }
    } owner;
    CTimeIsUpWnd window(owner);
    owner.window = &window;
    ASSERT_TRUE(window.Create());
    window.SetRows(kThreeRows);
    window.ShowOn(nullptr);
    ::SendMessageW(::GetDlgItem(window.m_hWnd, IDC_TIMESUP_STOP), BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_FALSE(::IsWindowVisible(window.m_hWnd));
    window.SetRows(kThreeRows);
    window.ShowOn(nullptr);
    const HWND hWnd = window.m_hWnd;
    ::SendMessageW(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpMessages();
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(2u, owner.calls.size());
}

TEST(TimeIsUpPlace, CentredInTheWorkAreaOfTheMonitor) {
    const struct Case {
        RECT area;
        SIZE size;
        POINT corner;
    } cases[] = {
        {{0, 0, 1920, 1040}, {400, 200}, {760, 420}},
        {{-1280, 0, 0, 1024}, {400, 200}, {-840, 412}},     // a monitor left of the primary
        {{1920, -300, 3200, 724}, {401, 201}, {2359, 111}}, // above and right, odd sizes
        {{0, 0, 300, 150}, {400, 200}, {0, 0}},             // larger than the area: its corner
    };
    for (const Case& c : cases) {
        const POINT corner = CTimeIsUpWnd::PlaceIn(c.area, c.size);
        EXPECT_EQ(c.corner.x, corner.x) << c.area.left;
        EXPECT_EQ(c.corner.y, corner.y) << c.area.left;
    }
}

// A row too long for the list widens the window so that it reads whole; a row longer than the
// monitor is wide widens it only to the monitor's width, and the list scrolls.
TEST_F(TimeIsUpWndTest, WidensForLongRowsUpToItsMonitor) {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT made{};
    ::GetWindowRect(m_window.m_hWnd, &made);
    RECT stopBefore{};
    ::GetWindowRect(Item(IDC_TIMESUP_STOP), &stopBefore);
    const auto columnsWidth = [this] {
        int width = 0;
        for (int column = 0; column < 3; ++column)
            width += ListView_GetColumnWidth(List(), column);
        return width;
    };
    const auto listWidth = [this] {
        RECT client{};
        ::GetClientRect(List(), &client);
        return static_cast<int>(client.right);
    };

    m_window.SetRows({{1, L"Parking meter on Main Street", kRanOut - 86400 * kSecond, true}});
    m_window.ShowOn(nullptr);
    RECT wider{};
    ::GetWindowRect(m_window.m_hWnd, &wider);
    EXPECT_GT(wider.right - wider.left, made.right - made.left);
    EXPECT_LE(columnsWidth(), listWidth());
    EXPECT_TRUE(wider.left >= work.left && wider.right <= work.right);
    // The buttons at the right went with the edge: Stop as far from it as before.
    RECT stop{};
    ::GetWindowRect(Item(IDC_TIMESUP_STOP), &stop);
    EXPECT_EQ(made.right - stopBefore.right, wider.right - stop.right);

    m_window.SetRows({{1, std::wstring(150, L'W'), kRanOut - 86400 * kSecond, true},
                      {2, std::wstring(150, L'M'), kRanOut, false}});
    ::GetWindowRect(m_window.m_hWnd, &wider);
    EXPECT_LE(wider.right - wider.left, work.right - work.left);
    EXPECT_GT(columnsWidth(), listWidth());
}
