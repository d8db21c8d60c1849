// What an assistive tool reads from the main window and the About box: the readouts named by
// the time they show and announced when it changes, the flat buttons and link texts named by
// their captions and texts, their roles those of the system's own controls of the same kind.
#include "app/BuildSettings.h"
#include "app/MainWindowFixture.h"
#include "support/AccessibleProbe.h"
#include "support/ModalDriver.h"
#include "resource.h"

#include <regex>

namespace {
// The role the system gives a plain control of a class and style, made beside ours.
long RoleOfPlain(HWND parent, const wchar_t* className, DWORD style) {
    // The plain control gets the same parent as ours, so its role is whatever the system's own
    // accessible object gives that class and style. It is destroyed right after reading, so it
    // never stays among the parent's children.
    HWND plain = CreateWindowExW(0, className, L"x", WS_CHILD | style, 0, 0, 20, 10, parent,
                                 nullptr, nullptr, nullptr);
    long role = AccessibleOf(plain).role;
    DestroyWindow(plain);
    return role;
}

// Masking the state with both bits ignores the others, such as focus. A row then passes only if it
// has both bits when marked hidden and disabled, and neither bit otherwise.
constexpr long kHiddenAndDisabled = STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE;
} // namespace

class AccessibleControlsTest : public MainWindowTest {
protected:
    // The handle is looked up by id on each call, so it is always the control of the window made
    // by the last Open.
    HWND Item(UINT id) const { return ::GetDlgItem(m_dlg->m_hWnd, static_cast<int>(id)); }
    std::wstring NameOf(UINT id) const { return AccessibleOf(Item(id)).name; }
    // The clock's timer message is sent straight to the window, so each call is one clock tick,
    // with no wait for the real timer.
    void ClockTick() { m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_CLOCK); }
};

TEST_F(AccessibleControlsTest, TheCountdownReadoutIsNamedByTheTimeItShows) {
    StoreRange(5); // "10 minutes"
    StoreEvent(0, 1);
    Open();
    AccessibleFacts readout = AccessibleOf(Item(IDC_TIMER_DISPLAY));
    ASSERT_TRUE(readout.found);
    EXPECT_TRUE(readout.named);
    // Before Start the readout shows the full range.
    EXPECT_EQ(L"00:10:00", readout.name);
    EXPECT_EQ(RoleOfPlain(m_dlg->m_hWnd, L"Static", SS_LEFT), readout.role);
    EXPECT_FALSE(readout.state & STATE_SYSTEM_INVISIBLE);

    Click(IDC_BTN_START_STOP);
    Tick(1000);
    EXPECT_EQ(L"00:09:59", NameOf(IDC_TIMER_DISPLAY));
    // 1000 + 150 ms gone leaves 600000 - 1150 = 598850 ms, shown as 00:09:58 850.
    Tick(150);
    EXPECT_STREQ(L"00:09:58 850", Shown());
    EXPECT_EQ(L"00:09:58", NameOf(IDC_TIMER_DISPLAY)) << "the milliseconds are not shown";
    // 1150 + 600000 ms passes zero. The readout holds 00:00:00 while the alerts repeat, and Stop
    // brings back the full range.
    Tick(600000); // expiry, alerts until Stop
    EXPECT_EQ(L"00:00:00", NameOf(IDC_TIMER_DISPLAY));
    Click(IDC_BTN_START_STOP);
    EXPECT_EQ(L"00:10:00", NameOf(IDC_TIMER_DISPLAY));
}

TEST_F(AccessibleControlsTest, TheCountdownNameChangesOnlyWithTheShownTimeAndIsAnnounced) {
    StoreRange(5);
    Open();
    // The recorder is made after Open, so names set while the window was being built are not
    // counted.
    CNameChangeRecorder recorder;
    ASSERT_TRUE(recorder.IsHooked());
    HWND readout = Item(IDC_TIMER_DISPLAY);
    Click(IDC_BTN_START_STOP);
    EXPECT_TRUE(recorder.For(readout).empty()) << "starting does not change what is shown";
    for (int i = 0; i < 10; ++i)
        Tick(100); // 599.9 s to 599.0 s: all of it 00:09:59
    // Ten ticks of 100 ms cross from 00:10:00 to 00:09:59 exactly once, so exactly one event is
    // recorded.
    auto events = recorder.For(readout);
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(OBJID_CLIENT, events[0].object);
    EXPECT_EQ(CHILDID_SELF, events[0].child);
    // At 1100 ms gone, 598.9 s shows 00:09:58: a second change.
    Tick(100);
    EXPECT_EQ(2u, recorder.For(readout).size());
    EXPECT_EQ(L"00:09:58", NameOf(IDC_TIMER_DISPLAY));
    Click(IDC_BTN_START_STOP); // a pause shows the same time
    EXPECT_EQ(2u, recorder.For(readout).size());
    // Reset shows 00:10:00 again: a third change.
    Click(IDC_BTN_RESET);
    EXPECT_EQ(3u, recorder.For(readout).size());
    EXPECT_EQ(L"00:10:00", NameOf(IDC_TIMER_DISPLAY));
}

// The clock reads the real time of day: however the seconds fall between its ticks, each
// change of the text is one name change, and the name is the text without its trailing blank.
TEST_F(AccessibleControlsTest, TheClockIsNamedByTheTimeOfDayItShows) {
    Open();
    CNameChangeRecorder recorder;
    HWND clock = Item(IDC_CLOCK_DISPLAY);
    size_t changes = 0;
    // A change is counted only when a tick's text differs from the one before it. The count must
    // then equal the recorded name changes one for one.
    CString last = m_dlg->m_Clock.m_text;
    for (int i = 0; i < 25; ++i) {
        ClockTick();
        if (m_dlg->m_Clock.m_text != last)
            ++changes;
        last = m_dlg->m_Clock.m_text;
    }
    EXPECT_GE(changes, 1u);
    auto events = recorder.For(clock);
    EXPECT_EQ(changes, events.size());
    for (const auto& event : events)
        EXPECT_EQ(OBJID_CLIENT, event.object);
    AccessibleFacts facts = AccessibleOf(clock);
    EXPECT_TRUE(std::regex_match(facts.name, std::wregex(L"\\d\\d:\\d\\d:\\d\\d")))
        << std::string(facts.name.begin(), facts.name.end());
    // The first eight characters, hh:mm:ss, leave out the trailing blank.
    EXPECT_EQ(std::wstring(last.GetString(), 8), facts.name);
    EXPECT_EQ(RoleOfPlain(m_dlg->m_hWnd, L"Static", SS_LEFT), facts.role);
}

// One row of the table: the control's id, the name it must have, and whether it must be both
// hidden and disabled.
struct NamedButton {
    UINT id;
    const wchar_t* name;
    bool hiddenAndDisabled;
};

TEST_F(AccessibleControlsTest, TheFlatButtonsAreNamedByTheirCaptions) {
    Open();
    // The role is measured from a plain push button, not written as a constant, so the check holds
    // whatever the system reports.
    const long pushButtonRole = RoleOfPlain(m_dlg->m_hWnd, L"Button", BS_PUSHBUTTON);
    const NamedButton buttons[] = {
        {IDC_BTN_START_STOP, L"Start", false},
        {IDC_BTN_RESET, L"Reset", false},
        {IDC_BTN_TIMER_SETTINGS, L"Settings", false},
        {IDC_BTN_ALWAYS_ON_TOP, L"Always on top", false},
        {IDC_BTN_DONATE, L"Donate", false},
        {IDC_BTN_HELP, L"Help", true},
        {IDC_BTN_CLOCK_SETTINGS, L"Settings", true},
    };
    for (const NamedButton& button : buttons) {
        SCOPED_TRACE(testing::Message() << "button " << button.id);
        AccessibleFacts facts = AccessibleOf(Item(button.id));
        ASSERT_TRUE(facts.found);
        EXPECT_EQ(button.name, facts.name);
        EXPECT_EQ(pushButtonRole, facts.role);
        EXPECT_EQ(button.hiddenAndDisabled ? kHiddenAndDisabled : 0,
                  facts.state & kHiddenAndDisabled);
    }
    // Once started, the caption reads Stop, and the name follows it.
    Click(IDC_BTN_START_STOP);
    EXPECT_EQ(L"Stop", NameOf(IDC_BTN_START_STOP));
}

TEST_F(AccessibleControlsTest, TheAboutBoxButtonsAndLinksAreNamedByTheirCaptionsAndTexts) {
    Open();
    std::vector<std::pair<UINT, AccessibleFacts>> seen;
    long pushButtonRole = -1;
    long staticRole = -1;
    CModalDriver driver;
    // The step runs inside the About box's modal loop. It returns false until the box exists, so
    // the driver tries again. Once the box exists, it reads all four controls before queuing IDOK,
    // which closes the box and lets the command below return.
    driver.Then([&] {
        HWND about = FindThreadWindow(L"#32770", L"About Vantora");
        if (!about)
            return false;
        pushButtonRole = RoleOfPlain(about, L"Button", BS_PUSHBUTTON);
        staticRole = RoleOfPlain(about, L"Static", SS_LEFT);
        for (UINT id : {IDOK, IDC_BTN_ABOUT_DONATE, IDC_LINK_HOMEPAGE, IDC_LINK_FEEDBACK})
            seen.emplace_back(id, AccessibleOf(::GetDlgItem(about, static_cast<int>(id))));
        PostMessageW(about, WM_COMMAND, IDOK, 0);
        return true;
    });
    m_dlg->SendMessage(WM_COMMAND, ID_MENU_ABOUT);
    ASSERT_TRUE(driver.Finished());
    // Four entries show that the step ran exactly once.
    ASSERT_EQ(4u, seen.size());
    // The order follows the ids read in the step. The links are named by the texts from the build
    // settings and take a plain static's role.
    const std::pair<const wchar_t*, long> expected[] = {
        {L"Ok", pushButtonRole},
        {L"Donate by Paypal", pushButtonRole},
        {VANTORA_HOME_PAGE_URL, staticRole},
        {VANTORA_FEEDBACK_ADDRESS, staticRole},
    };
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "control " << seen[i].first);
        EXPECT_EQ(expected[i].first, seen[i].second.name);
        EXPECT_EQ(expected[i].second, seen[i].second.role);
        // None of the four may be hidden or disabled.
        EXPECT_FALSE(seen[i].second.state & kHiddenAndDisabled);
    }
}
