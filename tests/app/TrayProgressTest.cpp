// The countdown in the notification-area icon, as the main window hands it to the shell: one
// picture per step of the pie over a whole range, the pause and alert marks, the plain icon
// after Reset, Stop and a single alert, a hidden icon added with the picture of the moment, and
// the plain icon always when the progress is turned off.
#include "app/MainWindowFixture.h"
#include "resource.h"
#include "support/TrayIconPicture.h"

#include <ostream>
#include <vector>

namespace {
enum class Shows { Plain, Counting, Paused, Alerting, Other };

const char* Name(Shows shows) {
    switch (shows) {
    case Shows::Plain:
        return "plain";
    case Shows::Counting:
        return "counting";
    case Shows::Paused:
        return "paused";
    case Shows::Alerting:
        return "alerting";
    default:
        return "something else";
    }
}

// One icon the shell was given: its picture as it was at that moment, since the window lets
// the icon go once it has shown the next one.
struct SentIcon {
    DWORD message;
    HICON icon;
    int size;
    int counting;
    int paused;
    int alert;
    std::vector<COLORREF> pixels;
};

std::vector<SentIcon> s_sent;

BOOL WINAPI RecordIcons(DWORD message, NOTIFYICONDATAW* data) {
    if ((message == NIM_ADD || message == NIM_MODIFY) && (data->uFlags & NIF_ICON)) {
        const CTrayIconPicture picture(data->hIcon, RGB(255, 255, 255));
        SentIcon sent{message,
                      data->hIcon,
                      picture.Size(),
                      picture.CountIf(CTrayIconPicture::IsCounting),
                      picture.CountIf(CTrayIconPicture::IsPaused),
                      picture.CountIf(CTrayIconPicture::IsAlert),
                      {}};
        for (int y = 0; y < picture.Size(); ++y)
            for (int x = 0; x < picture.Size(); ++x)
                sent.pixels.push_back(picture.At(x, y));
        s_sent.push_back(std::move(sent));
    }
    return TRUE;
}
} // namespace

class TrayProgressTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        s_sent.clear();
        CSystemTray::s_pfnShellNotifyIcon = RecordIcons;
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        s_sent.clear();
    }

    // The window with its tray icon in the notification area, as after minimising to it.
    void OpenShown() {
        Open();
        m_dlg->m_TrayIcon.ShowIcon();
        s_sent.clear();
    }
    HICON Plain() const { return m_dlg->m_progress.m_trayImage; }
    void ContinuousTick() { m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_CONTINUOUS); }

    Shows WhatShows(const SentIcon& sent) const {
        if (sent.icon == Plain())
            return Shows::Plain;
        if (sent.counting > 0 && sent.paused == 0 && sent.alert == 0)
            return Shows::Counting;
        if (sent.paused > 0 && sent.counting == 0 && sent.alert == 0)
            return Shows::Paused;
        if (sent.alert > sent.size * sent.size / 4 && sent.counting == 0 && sent.paused == 0)
            return Shows::Alerting;
        return Shows::Other;
    }
    // What the icon in the record shows; the last one sent is what the shell shows.
    Shows Last() const {
        if (s_sent.empty())
            return Shows::Other;
        EXPECT_EQ(s_sent.back().icon, m_dlg->m_TrayIcon.m_nid.hIcon);
        return WhatShows(s_sent.back());
    }
};

TEST_F(TrayProgressTest, ATenMinuteCountdownSendsOnePicturePerStepOfThePie) {
    StoreRange(5); // "10 minutes"
    StoreEvent(0, 0);
    OpenShown();
    const int steps = CTrayProgressPicture::Steps(CTrayIconPicture::Width(Plain()));

    Click(IDC_BTN_START_STOP);
    ASSERT_EQ(1u, s_sent.size());
    ASSERT_EQ(Shows::Counting, Last());
    EXPECT_EQ(static_cast<DWORD>(NIM_MODIFY), s_sent[0].message);
    const int full = s_sent[0].counting;

    for (int second = 1; second <= 300; ++second)
        Tick(1000);
    ASSERT_EQ(Shows::Counting, Last());
    EXPECT_NEAR(0.5, static_cast<double>(s_sent.back().counting) / full, 0.1) << "half left";

    for (int second = 301; second <= 590; ++second)
        Tick(1000);
    ASSERT_EQ(Shows::Counting, Last());
    EXPECT_LT(s_sent.back().counting, full / 10) << "ten seconds left";
    const size_t whileCounting = s_sent.size();

    for (int second = 591; second <= 600; ++second)
        Tick(1000);
    ASSERT_FALSE(m_dlg->m_countdown.IsRunning());
    EXPECT_EQ(1u, s_sounds.size());
    EXPECT_EQ(Shows::Plain, Last()) << "a single alert leaves the plain icon";

    // One picture for each step the pie takes from full to its last part, and nothing more.
    EXPECT_GE(whileCounting, static_cast<size_t>(steps) - 1);
    EXPECT_LE(whileCounting, static_cast<size_t>(steps) + 1);
    EXPECT_EQ(whileCounting + 1, s_sent.size());
    for (size_t i = 1; i < whileCounting; ++i) {
        EXPECT_NE(s_sent[i - 1].pixels, s_sent[i].pixels) << "icon " << i << " shows nothing new";
        EXPECT_LE(s_sent[i].counting, s_sent[i - 1].counting) << "icon " << i;
    }
}

// What the icon shows at each moment of the countdown, with the progress on and off.
struct MomentCase {
    const char* name;
    int notifyTimes;
    std::vector<UINT> before; // buttons pressed after 3 s of a 10 s countdown, or after zero
    bool toZero;              // the countdown reaches zero before the presses
    Shows shows;              // with the progress on
    friend void PrintTo(const MomentCase& c, std::ostream* out) { *out << c.name; }
};

class TrayProgressMomentTest : public TrayProgressTest,
                               public testing::WithParamInterface<std::tuple<MomentCase, bool>> {};

TEST_P(TrayProgressMomentTest, TheIconShowsTheCountdownsState) {
    const auto& [c, progress] = GetParam();
    StoreRange(1); // "10 seconds"
    StoreEvent(0, c.notifyTimes);
    OpenShown();
    m_dlg->m_progress.m_bTrayProgress = progress;
    Click(IDC_BTN_START_STOP);
    Tick(3000);
    if (c.toZero) {
        Tick(7000);
        for (int repeat = 0; repeat < 2 && m_dlg->m_countdown.IsContinuousPlaying(); ++repeat)
            ContinuousTick();
    }
    for (UINT id : c.before)
        Click(id);

    const Shows expected = progress ? c.shows : Shows::Plain;
    if (!progress) {
        EXPECT_TRUE(s_sent.empty()) << "the plain icon is in the record from the start";
        EXPECT_EQ(Plain(), m_dlg->m_TrayIcon.m_nid.hIcon);
        return;
    }
    ASSERT_FALSE(s_sent.empty());
    EXPECT_EQ(expected, Last()) << Name(Last());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, TrayProgressMomentTest,
    testing::Combine(
        testing::Values(
            MomentCase{"Counting", 0, {}, false, Shows::Counting},
            MomentCase{"Paused", 0, {IDC_BTN_START_STOP}, false, Shows::Paused},
            MomentCase{
                "Resumed", 0, {IDC_BTN_START_STOP, IDC_BTN_START_STOP}, false, Shows::Counting},
            MomentCase{"ResetWhileCounting", 0, {IDC_BTN_RESET}, false, Shows::Plain},
            MomentCase{
                "ResetWhilePaused", 0, {IDC_BTN_START_STOP, IDC_BTN_RESET}, false, Shows::Plain},
            MomentCase{"AlertOnce", 0, {}, true, Shows::Plain},
            MomentCase{"AlertUntilStop", 1, {}, true, Shows::Alerting},
            MomentCase{"AlertThenStop", 1, {IDC_BTN_START_STOP}, true, Shows::Plain},
            MomentCase{"AlertThenReset", 1, {IDC_BTN_RESET}, true, Shows::Plain},
            MomentCase{"StartAfterAlert",
                       1,
                       {IDC_BTN_START_STOP, IDC_BTN_START_STOP},
                       true,
                       Shows::Counting}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<MomentCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "ProgressOn" : "ProgressOff");
    });

// While the alert repeats the picture stays: no icon goes to the shell at each repeat.
TEST_F(TrayProgressTest, RepeatedAlertsAndTicksWithinAStepSendNothing) {
    StoreRange(1);
    StoreEvent(0, 1);
    OpenShown();
    Click(IDC_BTN_START_STOP);
    for (int i = 0; i < 5; ++i)
        Tick(20); // 0.1 s of a 10 s range: still the first step of every size
    EXPECT_EQ(1u, s_sent.size());
    Tick(10000);
    const size_t atZero = s_sent.size();
    EXPECT_EQ(Shows::Alerting, Last());
    for (int i = 0; i < 5; ++i)
        ContinuousTick();
    EXPECT_EQ(atZero, s_sent.size());
}

// The icon is hidden while the window shows. With the progress on (as it is unless turned off),
// starting the countdown adds it with the picture of the moment, and it stays after Reset and
// after the window comes back from the tray. With the progress off nothing goes to the shell,
// and the icon, added later, brings the plain picture.
TEST_F(TrayProgressTest, StartingTheCountdownAddsTheHiddenIconWhenTheProgressIsOn) {
    struct Case {
        const char* what;
        int storedProgress; // -1: nothing stored
        bool added;
    } cases[] = {{"progress on by default", -1, true},
                 {"progress turned on", 1, true},
                 {"progress turned off", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        App().DeleteTestRegistryKey();
        StoreRange(1);
        if (c.storedProgress >= 0)
            StoreAlert(L"TrayProgress_Enabled", c.storedProgress);
        Open();
        ASSERT_TRUE(m_dlg->m_TrayIcon.m_bHidden);
        s_sent.clear();
        Click(IDC_BTN_START_STOP);
        Tick(5000);
        EXPECT_EQ(c.added, !m_dlg->m_TrayIcon.m_bHidden);
        if (!c.added) {
            EXPECT_TRUE(s_sent.empty());
            m_dlg->m_TrayIcon.ShowIcon();
        }
        ASSERT_FALSE(s_sent.empty());
        EXPECT_EQ(static_cast<DWORD>(NIM_ADD), s_sent.front().message);
        EXPECT_EQ(c.added ? Shows::Counting : Shows::Plain, WhatShows(s_sent.front()));
        Click(IDC_BTN_RESET);
        m_dlg->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
        m_dlg->SendMessage(WM_COMMAND, ID_TRAY_RESTORE, 0);
        EXPECT_FALSE(m_dlg->m_TrayIcon.m_bHidden) << "the icon went again";
        m_dlg.reset();
    }
}

// Turned off while the countdown runs (the setting may change at any time), the plain icon
// comes back at the next tick.
TEST_F(TrayProgressTest, TurnedOffWhileCountingThePlainIconComesBack) {
    StoreRange(1);
    OpenShown();
    Click(IDC_BTN_START_STOP);
    Tick(1000);
    ASSERT_EQ(Shows::Counting, Last());
    m_dlg->m_progress.m_bTrayProgress = FALSE;
    Tick(100);
    EXPECT_EQ(Shows::Plain, Last());
    m_dlg->m_progress.m_bTrayProgress = TRUE;
    Tick(100);
    EXPECT_EQ(Shows::Counting, Last());
}
