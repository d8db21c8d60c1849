// The countdown's progress on the main window's taskbar button, told through the shell's
// interface: made when the shell sends "TaskbarButtonCreated" (again when the taskbar restarts),
// told only what changes, and nothing at all where the interface cannot be made.
#include "app/MainWindowFixture.h"
#include "resource.h"

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {
// One call the window made on the shell's interface, as text: "state paused", "value 1/600".
using Calls = std::vector<std::wstring>;

const wchar_t* StateName(TBPFLAG state) {
    switch (state) {
    case TBPF_NOPROGRESS:
        return L"none";
    case TBPF_INDETERMINATE:
        return L"indeterminate";
    case TBPF_NORMAL:
        return L"normal";
    case TBPF_ERROR:
        return L"error";
    case TBPF_PAUSED:
        return L"paused";
    }
    return L"?";
}

// The shell's taskbar interface as the window sees it, writing down every call. Only the
// progress calls and HrInit are expected; any other is written down by name and so fails the
// comparisons.
class RecordingTaskbarList : public ITaskbarList3 {
public:
    RecordingTaskbarList(Calls& calls, HWND& window, HRESULT initResult)
        : m_calls(calls), m_window(window), m_initResult(initResult) {}

    LONG m_refs = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_ITaskbarList || iid == IID_ITaskbarList2 ||
            iid == IID_ITaskbarList3) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }

    HRESULT STDMETHODCALLTYPE HrInit() override {
        m_calls.push_back(L"init");
        return m_initResult;
    }
    HRESULT STDMETHODCALLTYPE SetProgressState(HWND hwnd, TBPFLAG state) override {
        Seen(hwnd, std::wstring(L"state ") + StateName(state));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetProgressValue(HWND hwnd, ULONGLONG done,
                                               ULONGLONG total) override {
        Seen(hwnd, L"value " + std::to_wstring(done) + L"/" + std::to_wstring(total));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return Other(L"AddTab"); }
    HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return Other(L"DeleteTab"); }
    HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return Other(L"ActivateTab"); }
    HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return Other(L"SetActiveAlt"); }
    HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, WINBOOL) override {
        return Other(L"MarkFullscreenWindow");
    }
    HRESULT STDMETHODCALLTYPE RegisterTab(HWND, HWND) override { return Other(L"RegisterTab"); }
    HRESULT STDMETHODCALLTYPE UnregisterTab(HWND) override { return Other(L"UnregisterTab"); }
    HRESULT STDMETHODCALLTYPE SetTabOrder(HWND, HWND) override { return Other(L"SetTabOrder"); }
    HRESULT STDMETHODCALLTYPE SetTabActive(HWND, HWND, DWORD) override {
        return Other(L"SetTabActive");
    }
    HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override {
        return Other(L"ThumbBarAddButtons");
    }
    HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override {
        return Other(L"ThumbBarUpdateButtons");
    }
    HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override {
        return Other(L"ThumbBarSetImageList");
    }
    HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND, HICON, LPCWSTR) override {
        return Other(L"SetOverlayIcon");
    }
    HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND, LPCWSTR) override {
        return Other(L"SetThumbnailTooltip");
    }
    HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND, RECT*) override {
        return Other(L"SetThumbnailClip");
    }

private:
    void Seen(HWND hwnd, std::wstring call) {
        if (hwnd != m_window)
            call += L" (another window)";
        m_calls.push_back(std::move(call));
    }
    HRESULT Other(const wchar_t* name) {
        m_calls.push_back(name);
        return E_NOTIMPL;
    }

    Calls& m_calls;
    HWND& m_window;
    HRESULT m_initResult;
};
} // namespace

class TaskbarProgressTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        s_test = this;
        CTaskbarProgress::s_pfnCreateTaskbarList = Create;
    }
    void TearDown() override {
        MainWindowTest::TearDown(); // the window goes, and with it its hold on the interface
        for (const auto& list : m_lists)
            EXPECT_EQ(0, list->m_refs) << "the window still holds an interface";
        CTaskbarProgress::s_pfnCreateTaskbarList = CTaskbarProgress::CreateTaskbarList;
        s_test = nullptr;
    }

    void OpenWithButton() {
        Open();
        m_window = m_dlg->m_hWnd;
        ButtonCreated();
    }
    // What the shell does once it has made the window's taskbar button.
    void ButtonCreated() { m_dlg->SendMessage(CTaskbarProgress::s_nButtonCreatedMsg, 0, 0); }
    // The calls since the last look, taken.
    Calls Taken() { return std::exchange(m_calls, {}); }
    void ContinuousTick() { m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_CONTINUOUS); }

    static ITaskbarList3* Create() {
        ++s_test->m_creations;
        if (!s_test->m_canCreate)
            return nullptr;
        s_test->m_lists.push_back(std::make_unique<RecordingTaskbarList>(
            s_test->m_calls, s_test->m_window, s_test->m_initResult));
        return s_test->m_lists.back().get();
    }

    Calls m_calls;
    HWND m_window = nullptr;
    int m_creations = 0;
    bool m_canCreate = true;
    HRESULT m_initResult = S_OK;
    std::vector<std::unique_ptr<RecordingTaskbarList>> m_lists;
    static TaskbarProgressTest* s_test;
};

TaskbarProgressTest* TaskbarProgressTest::s_test = nullptr;

TEST_F(TaskbarProgressTest, NothingIsMadeOrToldBeforeTheShellHasMadeTheButton) {
    StoreRange(5); // "10 minutes"
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(1000);
    EXPECT_EQ(0, m_creations);
    EXPECT_TRUE(Taken().empty());

    m_window = m_dlg->m_hWnd;
    ButtonCreated(); // the button arrives while counting: it is told at once
    EXPECT_EQ(1, m_creations);
    EXPECT_EQ((Calls{L"init", L"state normal", L"value 1/600"}), Taken());
}

TEST_F(TaskbarProgressTest, CountingPausingAndResettingAreToldOnlyWhenTheShownValueChanges) {
    StoreRange(5);
    OpenWithButton();
    EXPECT_EQ((Calls{L"init"}), Taken()) << "a countdown not started shows no progress";

    Click(IDC_BTN_START_STOP);
    EXPECT_EQ((Calls{L"state normal", L"value 0/600"}), Taken());
    Tick(100); // 599.9 s left: the readout shows 00:09:59
    EXPECT_EQ((Calls{L"value 1/600"}), Taken());
    for (int i = 0; i < 9; ++i)
        Tick(100); // down to 599.0 s: still 00:09:59
    EXPECT_TRUE(Taken().empty());
    Tick(100);
    EXPECT_EQ((Calls{L"value 2/600"}), Taken());

    Click(IDC_BTN_START_STOP); // pause
    EXPECT_EQ((Calls{L"state paused"}), Taken());
    m_now += 60000;
    Click(IDC_BTN_START_STOP); // resume at the same value
    EXPECT_EQ((Calls{L"state normal"}), Taken());
    Tick(57000);
    EXPECT_EQ((Calls{L"value 59/600"}), Taken());

    Click(IDC_BTN_RESET);
    EXPECT_EQ((Calls{L"state none"}), Taken());
    Click(IDC_BTN_RESET); // nothing left to tell
    EXPECT_TRUE(Taken().empty());
}

TEST_F(TaskbarProgressTest, ResetWhilePausedAndStartAfterResetBeginAgainFromNothing) {
    StoreRange(3); // "1 minute"
    OpenWithButton();
    Taken();
    Click(IDC_BTN_START_STOP);
    Tick(30000);
    Click(IDC_BTN_START_STOP);
    EXPECT_EQ((Calls{L"state normal", L"value 0/60", L"value 30/60", L"state paused"}), Taken());
    Click(IDC_BTN_RESET);
    EXPECT_EQ((Calls{L"state none"}), Taken());
    Click(IDC_BTN_START_STOP);
    EXPECT_EQ((Calls{L"state normal", L"value 0/60"}), Taken());
}

// Expiry in both notify modes, and what Stop and Reset do after it.
struct ExpiryCase {
    const char* name;
    int notifyTimes;
    UINT afterwards; // the button pressed after the expiry
    Calls atExpiry;
    Calls onRepeats;
    Calls onPress;
    friend void PrintTo(const ExpiryCase& c, std::ostream* out) { *out << c.name; }
};

class TaskbarProgressExpiryTest : public TaskbarProgressTest,
                                  public testing::WithParamInterface<ExpiryCase> {};

TEST_P(TaskbarProgressExpiryTest, ExpiryShowsTheAlertOrNothing) {
    const ExpiryCase& c = GetParam();
    StoreRange(1); // "10 seconds"
    StoreEvent(0, c.notifyTimes);
    OpenWithButton();
    Click(IDC_BTN_START_STOP);
    Tick(9500); // 00:00:00 500 shown
    EXPECT_EQ((Calls{L"init", L"state normal", L"value 0/10", L"value 10/10"}), Taken());
    Tick(450);
    EXPECT_EQ(c.atExpiry, Taken());
    if (m_dlg->m_countdown.IsContinuousPlaying()) {
        ContinuousTick();
        ContinuousTick();
    }
    EXPECT_EQ(c.onRepeats, Taken());
    Click(c.afterwards);
    EXPECT_EQ(c.onPress, Taken());
    EXPECT_FALSE(m_dlg->m_countdown.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(
    NotifyModes, TaskbarProgressExpiryTest,
    testing::Values(
        ExpiryCase{"OnceThenReset", 0, IDC_BTN_RESET, {L"state none"}, {}, {}},
        ExpiryCase{
            "UntilStopThenStop", 1, IDC_BTN_START_STOP, {L"state error"}, {}, {L"state none"}},
        ExpiryCase{"UntilStopThenReset", 1, IDC_BTN_RESET, {L"state error"}, {}, {L"state none"}}),
    [](const testing::TestParamInfo<ExpiryCase>& info) { return info.param.name; });

TEST_F(TaskbarProgressTest, AnAlertReachedFromPartOfTheRangeFillsTheButton) {
    StoreRange(1);
    StoreEvent(0, 1);
    OpenWithButton();
    Click(IDC_BTN_START_STOP);
    Tick(2000);
    EXPECT_EQ((Calls{L"init", L"state normal", L"value 0/10", L"value 2/10"}), Taken());
    Tick(9000); // the rest of the range and more within one tick, as after a stall
    ASSERT_TRUE(m_dlg->m_countdown.IsContinuousPlaying());
    EXPECT_EQ((Calls{L"state error", L"value 10/10"}), Taken());
}

// The shell restarted: the old interface is let go, a new one is made for the new button and
// told what the countdown shows at that moment.
struct RecreatedCase {
    const char* name;
    std::vector<UINT> clicks; // after one 10 s tick of a running "1 minute" countdown
    Calls told;
    bool running;
    friend void PrintTo(const RecreatedCase& c, std::ostream* out) { *out << c.name; }
};

class TaskbarProgressRecreatedTest : public TaskbarProgressTest,
                                     public testing::WithParamInterface<RecreatedCase> {};

TEST_P(TaskbarProgressRecreatedTest, ARecreatedButtonIsToldTheProgressAgain) {
    const RecreatedCase& c = GetParam();
    StoreRange(3); // "1 minute"
    OpenWithButton();
    Click(IDC_BTN_START_STOP);
    Tick(10000);
    for (UINT id : c.clicks)
        Click(id);
    Taken();
    ASSERT_EQ(1u, m_lists.size());

    ButtonCreated();
    EXPECT_EQ(2, m_creations);
    EXPECT_EQ(0, m_lists[0]->m_refs) << "the first interface is let go";
    EXPECT_EQ(1, m_lists[1]->m_refs);
    EXPECT_EQ(c.told, Taken());

    ASSERT_EQ(c.running, m_dlg->m_countdown.IsRunning());
    if (c.running) {
        Tick(1000); // and the new one is the one told from now on
        EXPECT_EQ((Calls{L"value 11/60"}), Taken());
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, TaskbarProgressRecreatedTest,
    testing::Values(RecreatedCase{"Counting", {}, {L"init", L"state normal", L"value 10/60"}, true},
                    RecreatedCase{"Paused",
                                  {IDC_BTN_START_STOP},
                                  {L"init", L"state paused", L"value 10/60"},
                                  false},
                    RecreatedCase{"Reset", {IDC_BTN_RESET}, {L"init"}, false}),
    [](const testing::TestParamInfo<RecreatedCase>& info) { return info.param.name; });

TEST_F(TaskbarProgressTest, ARecreatedButtonDuringTheAlertShowsItAgain) {
    StoreRange(1);
    StoreEvent(0, 1);
    OpenWithButton();
    Click(IDC_BTN_START_STOP);
    Tick(10000);
    ASSERT_TRUE(m_dlg->m_countdown.IsContinuousPlaying());
    Taken();
    ButtonCreated();
    EXPECT_EQ((Calls{L"init", L"state error", L"value 10/10"}), Taken());
}

// Where the interface cannot be made, or will not start, the window goes on as it always did.
struct UnavailableCase {
    const char* name;
    bool canCreate;
    HRESULT initResult;
    Calls told;
    friend void PrintTo(const UnavailableCase& c, std::ostream* out) { *out << c.name; }
};

class TaskbarProgressUnavailableTest : public TaskbarProgressTest,
                                       public testing::WithParamInterface<UnavailableCase> {};

TEST_P(TaskbarProgressUnavailableTest, TheCountdownGoesOnWithoutIt) {
    const UnavailableCase& c = GetParam();
    m_canCreate = c.canCreate;
    m_initResult = c.initResult;
    StoreRange(1);
    StoreEvent(0, 1);
    OpenWithButton();
    Click(IDC_BTN_START_STOP);
    Tick(5000);
    EXPECT_STREQ(L"00:00:05 000", Shown());
    EXPECT_STREQ(L"Current Timer: 00:00:05", TrayTip());
    Tick(5000);
    EXPECT_TRUE(m_dlg->m_countdown.IsContinuousPlaying());
    EXPECT_EQ(1u, s_sounds.size());
    Click(IDC_BTN_START_STOP);
    EXPECT_STREQ(L"00:00:10 000", Shown());
    EXPECT_EQ(c.told, Taken());
    EXPECT_FALSE(m_dlg->m_progress.m_taskbar.HasTaskbarList());
    ButtonCreated(); // asked again each time the shell makes the button
    EXPECT_EQ(2, m_creations);
}

INSTANTIATE_TEST_SUITE_P(Unavailable, TaskbarProgressUnavailableTest,
                         testing::Values(UnavailableCase{"CannotBeMade", false, S_OK, {}},
                                         UnavailableCase{"WillNotStart", true, E_FAIL, {L"init"}}),
                         [](const testing::TestParamInfo<UnavailableCase>& info) {
                             return info.param.name;
                         });

// Counting on after zero, whether the alert was given once or repeats: the button stays full in
// the error colour while the readout counts up, and is cleared by Stop.
TEST_F(TaskbarProgressTest, CountingOnKeepsTheButtonInTheErrorStateUntilStop) {
    for (int times : {0, 1}) {
        SCOPED_TRACE(times);
        StoreRange(1);
        StoreEvent(0, times);
        StoreAlert(L"CountOn_Enabled", 1);
        OpenWithButton();
        Click(IDC_BTN_START_STOP);
        Tick(5000);
        Taken();
        Tick(5000);
        EXPECT_EQ((Calls{L"state error", L"value 10/10"}), Taken());
        for (int second = 0; second < 5; ++second) {
            Tick(1000);
            if (times)
                ContinuousTick();
        }
        EXPECT_TRUE(Taken().empty()) << "the readout counts on, the button stays as it is";
        Click(IDC_BTN_START_STOP);
        EXPECT_EQ((Calls{L"state none"}), Taken());
        m_dlg.reset();
    }
}
