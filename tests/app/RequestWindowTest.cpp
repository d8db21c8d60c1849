// The running copy's request window, with the real main window: it is found whatever the main
// window does, closes it as the user would, keeps the settings at the end of the session while
// the main window is hidden in the tray, reads the words of a second launch again and hands the
// request over, and ignores any payload that is not a whole request. The named mutex decides which
// copy runs.
#include "app/MainWindowFixture.h"
#include "app/RequestPayload.h"
#include "app/RequestWindow.h"
#include "app/RunningCopy.h"
#include "support/LongestCommandLine.h"
#include "support/ModalDriver.h"
#include "resource.h"

#include <cstring>
#include <functional>
#include <thread>

namespace {
const wchar_t kRangeKey[] = L"TimerSettings\\TimerRangeOptions";
const wchar_t kRangeIndexName[] = L"TimerRangeOptions_TimerRange_ComboIndex";

bool ValueExists(const CString& keyPath, const wchar_t* name) {
    return RegGetValueW(HKEY_CURRENT_USER, keyPath, name, RRF_RT_ANY, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

bool IsTopLevel(HWND window) {
    return ::GetAncestor(window, GA_PARENT) == ::GetDesktopWindow();
}

std::vector<BYTE> Payload(const std::vector<std::wstring>& words) {
    return EncodeRequestWords(words).value_or(std::vector<BYTE>{});
}

RequestPayloadHeader HeaderOf(const std::vector<BYTE>& payload) {
    RequestPayloadHeader header{};
    std::memcpy(&header, payload.data(), sizeof(header));
    return header;
}

void SetHeader(std::vector<BYTE>& payload, const RequestPayloadHeader& header) {
    std::memcpy(payload.data(), &header, sizeof(header));
}

LRESULT Result(RequestAnswer answer) {
    return static_cast<LRESULT>(answer);
}
} // namespace

class RequestWindowTest : public MainWindowTest {
protected:
    void TearDown() override {
        m_requests.reset();
        MainWindowTest::TearDown();
    }

    CString RangeKey() const { return App().ProfileKeyPath() + L"\\" + kRangeKey; }

    // The main window and its request window as the program makes them; the requests handed to
    // the main window are recorded and answered with m_answer.
    void OpenWithRequests() {
        Open();
        MakeRequestWindow();
        PumpMessages();
    }

    void MakeRequestWindow() {
        m_requests = std::make_unique<CRequestWindow>(m_dlg.get());
        ASSERT_TRUE(m_requests->Create());
        m_requests->m_takeRequest = [this](const CommandLineRequest& request) {
            m_taken.push_back(request);
            return m_answer;
        };
    }

    void HideInTray() {
        m_dlg->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ASSERT_FALSE(m_dlg->IsWindowVisible()) << "the window did not go into the tray";
    }

    LRESULT SendData(const void* data, size_t bytes, ULONG_PTR id = kRequestCopyDataId) {
        COPYDATASTRUCT copy{id, static_cast<DWORD>(bytes), const_cast<void*>(data)};
        return m_requests->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
    }

    // The main window takes the requests, as the program wires the two.
    static void TakeRequestsAsTheProgramDoes(CRequestWindow& requests, CVantoraDlg& dlg) {
        requests.m_takeRequest = [&dlg](const CommandLineRequest& request) {
            return dlg.TakeRequest(request);
        };
    }

    std::unique_ptr<CRequestWindow> m_requests;
    std::vector<CommandLineRequest> m_taken;
    bool m_answer = true;
};

// Hidden in the tray the main window is the child of a hidden owner: nothing looking for
// top-level windows finds it, nor does the end of the session reach it. The request window is
// top-level, never shown, and found by its class and the user's name.
TEST_F(RequestWindowTest, FoundWhileTheMainWindowIsInTheTray) {
    OpenWithRequests();
    HideInTray();
    EXPECT_FALSE(IsTopLevel(m_dlg->m_hWnd));
    EXPECT_TRUE(IsTopLevel(m_requests->m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(m_requests->m_hWnd));
    EXPECT_EQ(m_requests->m_hWnd, CRunningCopy::FindRequestWindow());
    EXPECT_EQ(m_requests->m_hWnd, ::FindWindowW(CRequestWindow::kClassName, nullptr));
}

TEST_F(RequestWindowTest, TheEndOfTheSessionStoresTheSettingsWhileInTheTray) {
    OpenWithRequests();
    HideInTray();
    ASSERT_FALSE(ValueExists(RangeKey(), kRangeIndexName));
    EXPECT_EQ(TRUE, m_requests->SendMessage(WM_QUERYENDSESSION, 0, 0));
    m_requests->SendMessage(WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(ValueExists(RangeKey(), kRangeIndexName)) << "stored for a session that goes on";
    m_requests->SendMessage(WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(ValueExists(RangeKey(), kRangeIndexName));
    EXPECT_TRUE(::IsWindow(m_dlg->m_hWnd)) << "the end of the session is no close";
}

// Setup's close request ends the running main window the way its close box does: the settings
// are stored and the modal loop ends, shown or hidden in the tray.
TEST_F(RequestWindowTest, TheCloseRequestClosesTheMainWindowAsTheUserDoes) {
    struct Case {
        const char* state;
        bool inTray;
    } cases[] = {{"shown", false}, {"hidden in the tray", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        App().DeleteTestRegistryKey();
        CVantoraDlg dlg;
        CRequestWindow requests(&dlg);
        ASSERT_TRUE(requests.Create());
        TakeRequestsAsTheProgramDoes(requests, dlg);
        AfxGetApp()->m_pMainWnd = &dlg;
        CModalDriver driver;
        driver.Then([&] {
            if (!dlg.m_hWnd || !CRunningCopy::FindRequestWindow())
                return false;
            if (c.inTray)
                dlg.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
            EXPECT_EQ(c.inTray, !dlg.IsWindowVisible());
            ::SendMessageW(CRunningCopy::FindRequestWindow(), WM_CLOSE, 0, 0);
            return true;
        });
        dlg.DoModal();
        AfxGetApp()->m_pMainWnd = nullptr;
        EXPECT_TRUE(driver.Finished());
        EXPECT_FALSE(driver.TimedOut()) << "the main window did not close";
        EXPECT_TRUE(ValueExists(RangeKey(), kRangeIndexName));
        EXPECT_TRUE(::IsWindow(requests.m_hWnd)) << "the request window went before the main one";
    }
}

// Setup may ask while the settings sheet is open: the main window cannot close now without
// losing what the user does there. The sheet comes forward and nothing is left pending: the copy
// keeps its caption and takes a second launch's request, the user's Cancel on the sheet does not
// end it, and it closes when setup asks again.
TEST_F(RequestWindowTest, ACloseRequestWhileTheSheetIsOpenLeavesNothingPending) {
    CVantoraDlg dlg;
    ULONGLONG now = 1000000;
    dlg.m_countdownClock = [&now] { return now; };
    CRequestWindow requests(&dlg);
    ASSERT_TRUE(requests.Create());
    TakeRequestsAsTheProgramDoes(requests, dlg);
    AfxGetApp()->m_pMainWnd = &dlg;
    HWND sheet = nullptr;
    bool closedAfterCancel = false;
    CModalDriver driver;
    driver
        .Then([&] {
            if (!dlg.m_hWnd || !CRunningCopy::FindRequestWindow())
                return false;
            dlg.PostMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_TIMER_SETTINGS, BN_CLICKED), 0);
            return true;
        })
        .Then([&] {
            sheet = FindThreadWindow(L"#32770", L"Timer Settings");
            if (!sheet)
                return false;
            ::SendMessageW(CRunningCopy::FindRequestWindow(), WM_CLOSE, 0, 0);
            EXPECT_TRUE(::IsWindowVisible(sheet)) << "the sheet went with the close request";
            EXPECT_EQ(requests.m_hWnd, CRunningCopy::FindRequestWindow())
                << "the request window lost its caption";
            EXPECT_EQ(RequestAnswer::Taken,
                      CRequestWindow::SendWords(requests.m_hWnd, {L"5m"}, 1000))
                << "a second launch's request was refused";
            EXPECT_TRUE(dlg.m_countdown.IsRunning());
            ::PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
            return true;
        })
        .Then([&] {
            if (::IsWindow(sheet))
                return false;
            // The loop runs on once the sheet is gone: a close left pending would have ended it.
            now += 2000;
            dlg.SendMessage(WM_TIMER, CVantoraDlg::IDT_COUNTDOWN);
            EXPECT_STREQ(L"00:04:58 000", dlg.m_Timer.m_text);
            return true;
        })
        .Then([&] {
            closedAfterCancel = true;
            ::SendMessageW(CRunningCopy::FindRequestWindow(), WM_CLOSE, 0, 0);
            return true;
        });
    dlg.DoModal();
    AfxGetApp()->m_pMainWnd = nullptr;
    EXPECT_TRUE(driver.Finished()) << "the main window ended when the sheet was cancelled";
    EXPECT_TRUE(closedAfterCancel);
    EXPECT_FALSE(driver.TimedOut()) << "the second close request did not close the main window";
    EXPECT_EQ(nullptr, CRunningCopy::FindRequestWindow());
}

// Until the main window's loop runs there is nobody to take a request: none is taken and a
// second launch does not find the window; setup does, and its close request waits for the main
// window.
TEST_F(RequestWindowTest, TakesNothingBeforeTheMainWindowIsUp) {
    Open();
    MakeRequestWindow();
    EXPECT_EQ(nullptr, CRunningCopy::FindRequestWindow());
    EXPECT_EQ(m_requests->m_hWnd, ::FindWindowW(CRequestWindow::kClassName, nullptr));
    std::vector<BYTE> payload = Payload({L"25m"});
    EXPECT_EQ(Result(RequestAnswer::NotReady), SendData(payload.data(), payload.size()));
    EXPECT_TRUE(m_taken.empty());
    PumpMessages();
    EXPECT_EQ(m_requests->m_hWnd, CRunningCopy::FindRequestWindow());
    EXPECT_EQ(Result(RequestAnswer::Taken), SendData(payload.data(), payload.size()));
    EXPECT_EQ(1u, m_taken.size());
}

TEST_F(RequestWindowTest, ReadsTheWordsOfASecondLaunchAgainAndHandsTheRequestOver) {
    OpenWithRequests();
    HideInTray();
    EXPECT_EQ(RequestAnswer::Taken,
              CRequestWindow::SendWords(m_requests->m_hWnd,
                                        {L"25m", L"5 minutes", L"--rounds", L"4"}, 1000));
    ASSERT_EQ(1u, m_taken.size());
    EXPECT_EQ((std::vector<int>{1500, 300}), m_taken[0].times);
    EXPECT_EQ(4, m_taken[0].rounds);
    EXPECT_EQ(RequestCommand::None, m_taken[0].command);

    // The main window's answer is the second launch's.
    m_answer = false;
    EXPECT_EQ(RequestAnswer::Refused,
              CRequestWindow::SendWords(m_requests->m_hWnd, {L"stop"}, 1000));
    ASSERT_EQ(2u, m_taken.size());
    EXPECT_EQ(RequestCommand::Stop, m_taken[1].command);

    // Words that do not parse, or that ask nothing of a running copy, are refused here.
    m_answer = true;
    for (const std::vector<std::wstring>& words : std::vector<std::vector<std::wstring>>{
             {L"fortnight"}, {L"25m", L"--rounds", L"0"}, {L"--paused"}, {L"--new"}, {}}) {
        SCOPED_TRACE(testing::Message() << words.size() << " words");
        EXPECT_EQ(RequestAnswer::Unreadable,
                  CRequestWindow::SendWords(m_requests->m_hWnd, words, 1000));
    }
    EXPECT_EQ(2u, m_taken.size());

    // --tray alone is work of its own: the running copy goes to the tray.
    EXPECT_EQ(RequestAnswer::Taken,
              CRequestWindow::SendWords(m_requests->m_hWnd, {L"/tray"}, 1000));
    ASSERT_EQ(3u, m_taken.size());
    EXPECT_TRUE(m_taken[2].tray);
}

// Whatever line the grammar accepts, a second launch can hand it over whole.
TEST_F(RequestWindowTest, TakesTheLongestLineTheGrammarAccepts) {
    OpenWithRequests();
    const std::vector<std::wstring> longest = LongestAcceptedCommandLine();
    ASSERT_EQ(RequestAnswer::Taken, CRequestWindow::SendWords(m_requests->m_hWnd, longest, 1000));
    ASSERT_EQ(1u, m_taken.size());
    EXPECT_EQ(std::vector<int>(20, 5420), m_taken[0].times);
    EXPECT_EQ(99, m_taken[0].rounds);
    EXPECT_TRUE(m_taken[0].tray);
    EXPECT_TRUE(m_taken[0].paused);
}

// `list` is answered with its text, sent back to the second launch's reply window; a command
// for a named timer there is none of is answered as such and never reaches the main window.
TEST_F(RequestWindowTest, AnswersTheListAndCommandsForTimersThereAreNoneOf) {
    OpenWithRequests();
    std::wstring list;
    EXPECT_EQ(RequestAnswer::Refused,
              CRequestWindow::SendWordsForText(m_requests->m_hWnd, {L"list"}, 1000, list))
        << "nothing to answer with before the main window says what";
    m_requests->m_listText = [] { return std::wstring(L"Countdown\tready\t0:25:00\t\n"); };
    ASSERT_EQ(RequestAnswer::Taken,
              CRequestWindow::SendWordsForText(m_requests->m_hWnd, {L"list"}, 1000, list));
    EXPECT_EQ(L"Countdown\tready\t0:25:00\t\n", list);
    // Without a reply window of this program there is nowhere to send it.
    EXPECT_EQ(RequestAnswer::Refused,
              CRequestWindow::SendWords(m_requests->m_hWnd, {L"list"}, 1000));
    const std::vector<BYTE> listPayload = Payload({L"list"});
    COPYDATASTRUCT copy{kRequestCopyDataId, static_cast<DWORD>(listPayload.size()),
                        const_cast<BYTE*>(listPayload.data())};
    EXPECT_EQ(Result(RequestAnswer::Refused),
              m_requests->SendMessage(WM_COPYDATA, reinterpret_cast<WPARAM>(m_dlg->m_hWnd),
                                      reinterpret_cast<LPARAM>(&copy)));
    EXPECT_TRUE(m_taken.empty());

    std::vector<std::wstring> asked;
    m_requests->m_hasTimer = [&asked](const std::wstring& name) {
        asked.push_back(name);
        return name == L"Tea";
    };
    const struct Case {
        std::vector<std::wstring> words;
        RequestAnswer answer;
    } cases[] = {
        {{L"stop", L"--name", L"Nope"}, RequestAnswer::NoSuchTimer},
        {{L"close", L"--name", L"Nope"}, RequestAnswer::NoSuchTimer},
        {{L"show", L"--name", L"Nope"}, RequestAnswer::NoSuchTimer},
        {{L"start", L"--name", L"Nope"}, RequestAnswer::NoSuchTimer},
        {{L"stop", L"--name", L"Tea"}, RequestAnswer::Taken},
        {{L"--name", L"Nope", L"4m"}, RequestAnswer::Taken},
        {{L"start", L"--name", L"Nope", L"4m"}, RequestAnswer::Taken},
    };
    size_t taken = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.words.size() << " words, " << c.words.back().size());
        EXPECT_EQ(c.answer, CRequestWindow::SendWords(m_requests->m_hWnd, c.words, 1000));
        taken += c.answer == RequestAnswer::Taken;
        EXPECT_EQ(taken, m_taken.size());
    }
    EXPECT_EQ((std::vector<std::wstring>{L"Nope", L"Nope", L"Nope", L"Nope", L"Tea"}), asked);
    EXPECT_EQ(L"Nope", m_taken.back().name);
    EXPECT_EQ(std::vector<int>{240}, m_taken.back().times);
}

// The second launch is another thread here, as it is another process outside: it waits in its
// send while the running copy sends the text back to it.
TEST_F(RequestWindowTest, TheListComesBackToALaunchOnAnotherThread) {
    OpenWithRequests();
    m_requests->m_listText = [] { return std::wstring(L"Countdown\tready\t0:25:00\t\n"); };
    HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    RequestAnswer answer = RequestAnswer::NoAnswer;
    std::wstring list;
    const HWND requestWindow = m_requests->m_hWnd;
    std::thread launch([&] {
        answer = CRequestWindow::SendWordsForText(requestWindow, {L"LIST"}, 10000, list);
        ::SetEvent(done);
    });
    while (::MsgWaitForMultipleObjects(1, &done, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
        PumpMessages();
    launch.join();
    ::CloseHandle(done);
    EXPECT_EQ(RequestAnswer::Taken, answer);
    EXPECT_EQ(L"Countdown\tready\t0:25:00\t\n", list);
}

// Another program can send anything: what is not a whole request of this version is answered
// 0 and never reaches the main window.
TEST_F(RequestWindowTest, IgnoresPayloadsThatAreNotWholeRequests) {
    OpenWithRequests();
    const std::vector<BYTE> good = Payload({L"25m", L"5m"});
    ASSERT_FALSE(good.empty());
    struct Case {
        const char* what;
        std::function<void(std::vector<BYTE>&)> spoil;
        ULONG_PTR id = kRequestCopyDataId;
    } cases[] = {
        {"another kind of data", [](std::vector<BYTE>&) {}, 0x1234},
        {"wrong magic",
         [](std::vector<BYTE>& p) {
             RequestPayloadHeader h = HeaderOf(p);
             h.magic ^= 1;
             SetHeader(p, h);
         }},
        {"another version",
         [](std::vector<BYTE>& p) {
             RequestPayloadHeader h = HeaderOf(p);
             h.version = kRequestPayloadVersion + 1;
             SetHeader(p, h);
         }},
        {"one word more than sent",
         [](std::vector<BYTE>& p) {
             RequestPayloadHeader h = HeaderOf(p);
             ++h.count;
             SetHeader(p, h);
         }},
        {"one word fewer than sent",
         [](std::vector<BYTE>& p) {
             RequestPayloadHeader h = HeaderOf(p);
             --h.count;
             SetHeader(p, h);
         }},
        {"length longer than sent",
         [](std::vector<BYTE>& p) {
             RequestPayloadHeader h = HeaderOf(p);
             ++h.chars;
             SetHeader(p, h);
         }},
        {"cut in the middle of a character", [](std::vector<BYTE>& p) { p.pop_back(); }},
        {"last word without its end",
         [](std::vector<BYTE>& p) {
             p.resize(p.size() - sizeof(wchar_t));
             RequestPayloadHeader h = HeaderOf(p);
             --h.chars;
             SetHeader(p, h);
         }},
        {"header cut short",
         [](std::vector<BYTE>& p) { p.resize(sizeof(RequestPayloadHeader) - 1); }},
        {"a word of 5,000 characters",
         [](std::vector<BYTE>& p) {
             const std::wstring word(5000, L'5');
             p.resize(sizeof(RequestPayloadHeader));
             RequestPayloadHeader h{kRequestPayloadMagic, kRequestPayloadVersion, 1,
                                    static_cast<DWORD>(word.size() + 1)};
             SetHeader(p, h);
             const BYTE* text = reinterpret_cast<const BYTE*>(word.c_str());
             p.insert(p.end(), text, text + (word.size() + 1) * sizeof(wchar_t));
         }},
        {"more words than a command line of the program has",
         [](std::vector<BYTE>& p) {
             std::wstring text;
             for (DWORD i = 0; i <= kRequestMaxWords; ++i)
                 text += std::wstring(L"1") + L'\0';
             p.resize(sizeof(RequestPayloadHeader));
             SetHeader(p, {kRequestPayloadMagic, kRequestPayloadVersion, kRequestMaxWords + 1,
                           static_cast<DWORD>(text.size())});
             const BYTE* bytes = reinterpret_cast<const BYTE*>(text.data());
             p.insert(p.end(), bytes, bytes + text.size() * sizeof(wchar_t));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> payload = good;
        c.spoil(payload);
        EXPECT_EQ(
            Result(c.id == kRequestCopyDataId ? RequestAnswer::Unreadable : RequestAnswer::Refused),
            SendData(payload.data(), payload.size(), c.id));
        if (c.id == kRequestCopyDataId) {
            EXPECT_EQ(std::nullopt, DecodeRequestWords(payload.data(), payload.size()));
        }
    }
    EXPECT_EQ(Result(RequestAnswer::Unreadable), SendData(nullptr, good.size()));
    EXPECT_TRUE(m_taken.empty());
    // The same payload whole is taken: the cases above fail for what they spoil alone.
    EXPECT_EQ(Result(RequestAnswer::Taken), SendData(good.data(), good.size()));
    EXPECT_EQ(1u, m_taken.size());
}

TEST(RequestPayloadTest, ASecondLaunchSendsNoWordBeyondTheLimits) {
    EXPECT_FALSE(EncodeRequestWords({std::wstring(5000, L'5')}));
    EXPECT_TRUE(EncodeRequestWords({std::wstring(kRequestMaxWordChars, L'5')}));
    EXPECT_FALSE(EncodeRequestWords(std::vector<std::wstring>(kRequestMaxWords + 1, L"1")));
    EXPECT_FALSE(EncodeRequestWords({std::wstring(L"a\0b", 3)}));
    EXPECT_EQ(std::vector<std::wstring>{},
              DecodeRequestWords(Payload({}).data(), Payload({}).size()));
}

// At each limit exactly, and with the longest line the grammar accepts, the words come out as
// they went in.
TEST(RequestPayloadTest, TheLargestRequestComesThroughWhole) {
    const std::vector<std::vector<std::wstring>> cases = {
        std::vector<std::wstring>(kRequestMaxWords, std::wstring(kRequestMaxWordChars, L'5')),
        std::vector<std::wstring>(kRequestMaxWords, L""),
        LongestAcceptedCommandLine(),
    };
    for (const std::vector<std::wstring>& words : cases) {
        SCOPED_TRACE(testing::Message() << words.size() << " words of " << words[0].size());
        const std::optional<std::vector<BYTE>> payload = EncodeRequestWords(words);
        ASSERT_TRUE(payload);
        EXPECT_EQ(words, DecodeRequestWords(payload->data(), payload->size()));
    }
}

// A launch without arguments brings the running window forward, out of the tray if it is there.
TEST_F(RequestWindowTest, BringsTheMainWindowOutOfTheTray) {
    OpenWithRequests();
    HideInTray();
    EXPECT_EQ(RequestAnswer::Taken, CRequestWindow::SendBringForward(m_requests->m_hWnd, 1000));
    EXPECT_TRUE(m_dlg->IsWindowVisible());
    EXPECT_FALSE(m_dlg->IsIconic());
    EXPECT_TRUE(IsTopLevel(m_dlg->m_hWnd));
}

// Minimised while the shell took no tray icon, the window waits on the taskbar, iconic: each way
// of bringing it forward restores it, not just shows it.
TEST_F(RequestWindowTest, BringsForwardAndRestoresTheWindowMinimisedOnTheTaskbar) {
    struct Case {
        const char* way;
        std::function<void()> bringForward;
    } cases[] = {
        {"a launch without words",
         [this] {
             EXPECT_EQ(RequestAnswer::Taken,
                       CRequestWindow::SendBringForward(m_requests->m_hWnd, 1000));
         }},
        {"a show request",
         [this] {
             EXPECT_EQ(RequestAnswer::Taken,
                       CRequestWindow::SendWords(m_requests->m_hWnd, {L"show"}, 1000));
         }},
        {"the Show/Hide key", [this] { m_dlg->OnShowHide(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        OpenWithRequests();
        TakeRequestsAsTheProgramDoes(*m_requests, *m_dlg);
        m_dlg->ShowWindow(SW_SHOW);
        s_shellAnswer = FALSE;
        m_dlg->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ASSERT_TRUE(m_dlg->IsIconic());
        ASSERT_TRUE(m_dlg->IsWindowVisible()) << "the window went into a tray that is not there";
        c.bringForward();
        EXPECT_TRUE(m_dlg->IsWindowVisible());
        EXPECT_FALSE(m_dlg->IsIconic()) << "brought forward but left minimised";
        s_shellAnswer = TRUE;
        m_requests.reset();
        m_dlg.reset();
    }
}

// The first to own the name is the running copy; a later launch (another thread here, as the
// mutex belongs to a thread) finds that copy's request window, or takes the name over once the
// copy that held it has let it go.
TEST_F(RequestWindowTest, OneCopyOwnsTheNameAndALaterLaunchFindsItsRequestWindow) {
    CRunningCopy first;
    ASSERT_TRUE(first.Claim(0));
    OpenWithRequests();
    bool claimed = true;
    HWND found = nullptr;
    std::thread([&] {
        CRunningCopy second;
        claimed = second.Claim(10000);
        found = second.RequestWindow();
    }).join();
    EXPECT_FALSE(claimed);
    EXPECT_EQ(m_requests->m_hWnd, found);
}

TEST_F(RequestWindowTest, ALaterLaunchTakesTheNameOverWhenTheRunningCopyEnds) {
    // Kept open so that the name outlives the first copy: the later launch must see it let go.
    HANDLE name = nullptr;
    bool claimed = false;
    {
        auto first = std::make_unique<CRunningCopy>();
        ASSERT_TRUE(first->Claim(0));
        name = ::OpenMutexW(SYNCHRONIZE, FALSE, CRunningCopy::Name().c_str());
        ASSERT_NE(nullptr, name);
        HANDLE waiting = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::thread later([&] {
            ::SetEvent(waiting);
            CRunningCopy second;
            claimed = second.Claim(10000);
        });
        ::WaitForSingleObject(waiting, 10000);
        first.reset();
        later.join();
        ::CloseHandle(waiting);
    }
    ::CloseHandle(name);
    EXPECT_TRUE(claimed);
}
