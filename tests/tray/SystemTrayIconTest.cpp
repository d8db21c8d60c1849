// The icon's life as the shell sees it: what each operation hands to the shell, the states it
// leaves behind, the cut texts, tooltips and balloons, and the re-install after the taskbar
// comes back.
#include "support/TestApp.h"
#include "tray/TrayTestSupport.h"

#include "tray/TrayTestResource.h"

#include <gtest/gtest.h>

namespace {
// The callback message each Create here passes. The tests send it back to the tray's window
// themselves, with the icon id as wParam and a notification as lParam, to stand in for the shell.
constexpr UINT kCallbackMessage = WM_APP + 10;
// The flags of a full add when no balloon text waits in the record. A create with a balloon ORs
// NIF_INFO on top, as the case "visible with a balloon" expects.
constexpr UINT kAddMessageIconTip = NIF_MESSAGE | NIF_ICON | NIF_TIP;

// LoadIconW on a stock system icon gives a shared handle, so each call returns the same value, and
// tests can compare hIcon in a record against a fresh call.
HICON AppIcon() {
    return ::LoadIconW(nullptr, IDI_APPLICATION);
}

// The main window's call: no parent, hidden, balloon " " / " ", information icon, 15 s.
BOOL CreateAsMainWindowDoes(CSystemTray& tray) {
    // Hidden is TRUE here. Where balloons exist, the add carries only NIF_STATE with NIS_HIDDEN.
    // Where they do not, no add is made and the icon counts as removed, as the
    // CreateLeavesTheStateTheSystemAndTheShellAllow cases show.
    return tray.Create(nullptr, kCallbackMessage, L"Vantora", AppIcon(), IDR_TEST_TRAYMENU, TRUE,
                       L" ", L" ", NIIF_INFO, 15);
}

// A visible create with the remaining parameters left at their defaults: its one add carries
// kAddMessageIconTip, and the record's tip starts as "Vantora", the text later tip tests begin
// from.
BOOL CreateVisible(CSystemTray& tray) {
    return tray.Create(nullptr, kCallbackMessage, L"Vantora", AppIcon(), IDR_TEST_TRAYMENU);
}

// The three states name the only expected pairs of m_bRemoved and m_bHidden. Inconsistent (removed
// yet not hidden) is expected by no case, so each state check also proves the flags never reach
// that pair.
enum class State { Removed, Hidden, Visible, Inconsistent };

// Removed and hidden gives Removed; present and hidden gives Hidden; present and shown gives
// Visible; the one pair left falls through to Inconsistent.
State StateOf(const CSystemTray& tray) {
    if (tray.m_bRemoved && tray.m_bHidden)
        return State::Removed;
    if (!tray.m_bRemoved && tray.m_bHidden)
        return State::Hidden;
    if (!tray.m_bRemoved && !tray.m_bHidden)
        return State::Visible;
    return State::Inconsistent;
}

// States are compared through their names with EXPECT_STREQ, so a failing check prints a readable
// state rather than an enum's integer.
const char* Name(State state) {
    switch (state) {
    case State::Removed:
        return "Removed";
    case State::Hidden:
        return "Hidden";
    case State::Visible:
        return "Visible";
    default:
        return "Inconsistent";
    }
}
} // namespace

TEST(SystemTrayIconTest, CreateMakesAnInvisibleWindowOfItsOwnForTheCallbacks) {
    ShellRecorder shell;
    CSystemTray tray;
    ASSERT_TRUE(CreateAsMainWindowDoes(tray));

    ASSERT_TRUE(tray.IsWindow());
    EXPECT_FALSE(tray.IsWindowVisible());
    // Masking both WS_POPUP and WS_CHILD and expecting WS_POPUP alone fails a child window as well
    // as a window with both bits set.
    EXPECT_EQ(static_cast<DWORD>(WS_POPUP), tray.GetStyle() & (WS_POPUP | WS_CHILD));
    EXPECT_EQ(nullptr, ::GetParent(tray.m_hWnd));
    // The tip limit counts the terminator: TextsAreCutToTheirFields expects at most 127 characters
    // stored in szTip.
    EXPECT_EQ(128, CSystemTray::s_nMaxTipLength);
    EXPECT_TRUE(tray.m_bTraySupported);
    // The system reports an NT version of 5 or later here: balloons are there.
    EXPECT_TRUE(tray.m_bHasBalloons);
}

TEST(SystemTrayIconTest, CreateAsTheMainWindowDoesAddsAHiddenIconWithTheWholeRecord) {
    ShellRecorder shell;
    CSystemTray tray;
    ASSERT_TRUE(CreateAsMainWindowDoes(tray));

    // Exactly one shell call: the hidden add, with no modify after it.
    ASSERT_EQ(1u, shell.calls.size());
    const ShellRecorder::Call& add = shell.calls[0];
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), add.message);
    // The balloon-era layout at this build's pointer size, not the whole present-day record.
    EXPECT_EQ(static_cast<DWORD>(NOTIFYICONDATAW_V2_SIZE), add.data.cbSize);
    // The record handed over is shorter than the full structure, so fields past the V2 layout are
    // not part of what the shell reads.
    EXPECT_LT(add.data.cbSize, static_cast<DWORD>(sizeof(NOTIFYICONDATAW)));
    EXPECT_EQ(tray.m_hWnd, add.data.hWnd);
    EXPECT_EQ(static_cast<UINT>(IDR_TEST_TRAYMENU), add.data.uID);
    // Only NIF_STATE is flagged, yet the asserts below find callback message, icon, tip and
    // balloon already filled in the record that was handed over.
    EXPECT_EQ(static_cast<UINT>(NIF_STATE), add.data.uFlags);
    EXPECT_EQ(static_cast<DWORD>(NIS_HIDDEN), add.data.dwState);
    EXPECT_EQ(static_cast<DWORD>(NIS_HIDDEN), add.data.dwStateMask);
    EXPECT_EQ(kCallbackMessage, add.data.uCallbackMessage);
    EXPECT_EQ(AppIcon(), add.data.hIcon);
    EXPECT_STREQ(L"Vantora", add.data.szTip);
    EXPECT_STREQ(L" ", add.data.szInfo);
    EXPECT_STREQ(L" ", add.data.szInfoTitle);
    EXPECT_EQ(15000u, add.data.uTimeout);
    EXPECT_EQ(static_cast<DWORD>(NIIF_INFO), add.data.dwInfoFlags);

    EXPECT_STREQ(Name(State::Hidden), Name(StateOf(tray)));
    // The shell took the add, so nothing waits for a retry.
    EXPECT_FALSE(tray.m_bAddPending);
    // m_nCreateFlags holds the flags of the create-time add, here the hidden-state add alone.
    EXPECT_EQ(static_cast<UINT>(NIF_STATE), tray.m_nCreateFlags);
    // Handed over once; later modifications must not bring it back.
    EXPECT_EQ(L'\0', tray.m_nid.szInfo[0]);
}

TEST(SystemTrayIconTest, CreateLeavesTheStateTheSystemAndTheShellAllow) {
    struct Case {
        const char* name;
        BOOL hasBalloons;
        BOOL hidden;
        BOOL shellResult;
        size_t calls;
        UINT flags;
        BOOL result;
        State state;
        BOOL addPending;
    };
    // With balloons and hidden, the add is the NIF_STATE one; if the shell refuses it, Create
    // returns FALSE, the icon counts Removed and m_bAddPending stays TRUE. Without balloons, a
    // hidden create makes no call, ends Removed and still returns TRUE. Visible with balloons adds
    // NIF_INFO, since the balloon texts are " ".
    const Case cases[] = {
        {"hidden where balloons exist", TRUE, TRUE, TRUE, 1, NIF_STATE, TRUE, State::Hidden, FALSE},
        {"hidden, the shell refuses", TRUE, TRUE, FALSE, 1, NIF_STATE, FALSE, State::Removed, TRUE},
        {"hidden on an older system", FALSE, TRUE, TRUE, 0, 0, TRUE, State::Removed, FALSE},
        {"visible with a balloon", TRUE, FALSE, TRUE, 1, kAddMessageIconTip | NIF_INFO, TRUE,
         State::Visible, FALSE},
        {"visible on an older system", FALSE, FALSE, TRUE, 1, kAddMessageIconTip, TRUE,
         State::Visible, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellRecorder shell;
        // One queued result for the only call Create can make; queued results answer the shell
        // calls in order.
        shell.results.push_back(c.shellResult);
        CSystemTray tray;
        // Set before Create so that the create path sees the system this case pretends to have,
        // whatever the class detected.
        tray.m_bHasBalloons = c.hasBalloons;
        BOOL result = tray.Create(nullptr, kCallbackMessage, L"Vantora", AppIcon(),
                                  IDR_TEST_TRAYMENU, c.hidden, L" ", L" ", NIIF_INFO, 15);

        EXPECT_EQ(c.result, result);
        ASSERT_EQ(c.calls, shell.calls.size());
        if (c.calls) {
            EXPECT_EQ(static_cast<DWORD>(NIM_ADD), shell.calls[0].message);
            EXPECT_EQ(c.flags, shell.calls[0].data.uFlags);
        }
        EXPECT_STREQ(Name(c.state), Name(StateOf(tray)));
        EXPECT_EQ(c.addPending, tray.m_bAddPending);
    }
}

TEST(SystemTrayIconTest, CreateWithAParentAddressesTheCallbacksToIt) {
    TargetWindow parent;
    ASSERT_TRUE(parent.Create());
    ShellRecorder shell;
    CSystemTray tray;
    ASSERT_TRUE(tray.Create(&parent, kCallbackMessage, L"Vantora", AppIcon(), IDR_TEST_TRAYMENU));
    ASSERT_EQ(1u, shell.calls.size());
    // The add names the parent as the window for callbacks, while the tray still makes a window of
    // its own.
    EXPECT_EQ(parent.m_hWnd, shell.calls[0].data.hWnd);
    EXPECT_NE(parent.m_hWnd, tray.m_hWnd);
}

TEST(SystemTrayIconTest, OperationsMoveBetweenRemovedHiddenAndVisible) {
    enum class Start { Hidden, RemovedOlderSystem, Visible };
    enum class Op { Show, Remove, Add };
    struct Case {
        const char* name;
        Start start;
        Op op;
        std::vector<BOOL> shellResults;
        std::vector<DWORD> messages;
        std::vector<UINT> flags;
        BOOL result;
        State state;
        BOOL addPending;
    };
    // Tracing "show a hidden icon": a NIF_STATE modify clears the hidden bit, a flagless delete
    // drops the icon, and a full add puts the record in afresh, three calls with no queued
    // results, so each succeeds. A visible icon's show makes no call. A refused remove returns
    // FALSE and leaves it Visible.
    const Case cases[] = {
        {"show a hidden icon",
         Start::Hidden,
         Op::Show,
         {},
         {NIM_MODIFY, NIM_DELETE, NIM_ADD},
         {NIF_STATE, 0, kAddMessageIconTip},
         TRUE,
         State::Visible,
         FALSE},
        {"show a removed icon",
         Start::RemovedOlderSystem,
         Op::Show,
         {},
         {NIM_ADD},
         {kAddMessageIconTip},
         TRUE,
         State::Visible,
         FALSE},
        {"show a visible icon", Start::Visible, Op::Show, {}, {}, {}, TRUE, State::Visible, FALSE},
        {"show a removed icon, the shell refuses",
         Start::RemovedOlderSystem,
         Op::Show,
         {FALSE},
         {NIM_ADD},
         {kAddMessageIconTip},
         FALSE,
         State::Removed,
         TRUE},
        {"remove a hidden icon",
         Start::Hidden,
         Op::Remove,
         {},
         {NIM_DELETE},
         {0},
         TRUE,
         State::Removed,
         FALSE},
        {"remove a visible icon",
         Start::Visible,
         Op::Remove,
         {},
         {NIM_DELETE},
         {0},
         TRUE,
         State::Removed,
         FALSE},
        {"remove a removed icon",
         Start::RemovedOlderSystem,
         Op::Remove,
         {},
         {},
         {},
         TRUE,
         State::Removed,
         FALSE},
        {"remove, the shell refuses",
         Start::Visible,
         Op::Remove,
         {FALSE},
         {NIM_DELETE},
         {0},
         FALSE,
         State::Visible,
         FALSE},
        {"add a visible icon again",
         Start::Visible,
         Op::Add,
         {},
         {NIM_DELETE, NIM_ADD},
         {0, kAddMessageIconTip},
         TRUE,
         State::Visible,
         FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellRecorder shell;
        CSystemTray tray;
        // A hidden create without balloons makes no call and leaves the icon Removed; that is how
        // RemovedOlderSystem starts.
        if (c.start == Start::RemovedOlderSystem)
            tray.m_bHasBalloons = FALSE;
        ASSERT_TRUE(c.start == Start::Visible ? CreateVisible(tray) : CreateAsMainWindowDoes(tray));
        // The create's calls are dropped and the results requeued, so only the operation's own
        // calls are compared.
        shell.calls.clear();
        shell.results.assign(c.shellResults.begin(), c.shellResults.end());

        // AddIcon on a visible icon deletes before adding, per the last case, so the shell is not
        // asked for a duplicate.
        BOOL result = c.op == Op::Show     ? tray.ShowIcon()
                      : c.op == Op::Remove ? tray.RemoveIcon()
                                           : tray.AddIcon();

        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.messages, shell.Messages());
        EXPECT_EQ(c.flags, shell.Flags());
        EXPECT_STREQ(Name(c.state), Name(StateOf(tray)));
        EXPECT_EQ(c.addPending, tray.m_bAddPending);
    }
}

TEST(SystemTrayIconTest, ShowingAHiddenIconClearsTheHiddenStateBeforeAddingAfresh) {
    ShellRecorder shell;
    CSystemTray tray;
    ASSERT_TRUE(CreateAsMainWindowDoes(tray));
    shell.calls.clear();
    ASSERT_TRUE(tray.ShowIcon());

    ASSERT_EQ(3u, shell.calls.size());
    // The clearing modify sends every state bit except NIS_HIDDEN (0xFFFFFFFE) under a mask of
    // NIS_HIDDEN alone. Only the hidden bit changes, and it goes to zero.
    EXPECT_EQ(0xFFFFFFFEu, shell.calls[0].data.dwState);
    EXPECT_EQ(static_cast<DWORD>(NIS_HIDDEN), shell.calls[0].data.dwStateMask);
    // calls[2] is the add that follows the delete; it must carry the whole record again, not only
    // the state.
    const NOTIFYICONDATAW& add = shell.calls[2].data;
    EXPECT_EQ(kCallbackMessage, add.uCallbackMessage);
    EXPECT_EQ(AppIcon(), add.hIcon);
    EXPECT_STREQ(L"Vantora", add.szTip);
    EXPECT_EQ(static_cast<UINT>(IDR_TEST_TRAYMENU), add.uID);
    EXPECT_EQ(tray.m_hWnd, add.hWnd);
}

TEST(SystemTrayIconTest, DestroyingTheObjectRemovesTheIconAndItsWindow) {
    ShellRecorder shell;
    HWND hWnd = nullptr;
    {
        CSystemTray tray;
        ASSERT_TRUE(CreateVisible(tray));
        hWnd = tray.m_hWnd;
        // Only calls made by the destructor remain to be checked.
        shell.calls.clear();
    }
    // Leaving the scope deletes the visible icon with one NIM_DELETE and destroys the callback
    // window.
    EXPECT_EQ(std::vector<DWORD>{NIM_DELETE}, shell.Messages());
    EXPECT_FALSE(::IsWindow(hWnd));
}

TEST(SystemTrayIconTest, TextsAreCutToTheirFields) {
    enum class Where {
        CreateTip,
        SetTip,
        CreateBalloonText,
        CreateBalloonTitle,
        BalloonText,
        BalloonTitle
    };
    struct Case {
        const char* name;
        Where where;
        size_t length;
        size_t stored;
    };
    // Each stored length is the field size less the terminator: szTip holds 127, szInfo 255 and
    // szInfoTitle 63. A 200-character tip keeps its first 127, and so does a 128-character one.
    const Case cases[] = {
        {"tooltip of Create, long", Where::CreateTip, 200, 127},
        {"tooltip of Create, exactly full", Where::CreateTip, 127, 127},
        {"tooltip of Create, short", Where::CreateTip, 20, 20},
        {"tooltip set later, long", Where::SetTip, 200, 127},
        {"tooltip set later, one too many", Where::SetTip, 128, 127},
        {"balloon text of Create, long", Where::CreateBalloonText, 300, 255},
        {"balloon title of Create, long", Where::CreateBalloonTitle, 100, 63},
        {"balloon text, long", Where::BalloonText, 300, 255},
        {"balloon text, exactly full", Where::BalloonText, 255, 255},
        {"balloon text, one too many", Where::BalloonText, 256, 255},
        {"balloon title, long", Where::BalloonTitle, 100, 63},
        {"balloon title, one too many", Where::BalloonTitle, 64, 63},
        {"balloon title, short", Where::BalloonTitle, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A text of exactly the case's length, so the cut point can be checked against it.
        const std::wstring text = TextOfLength(c.length);
        ShellRecorder shell;
        CSystemTray tray;
        switch (c.where) {
        case Where::CreateTip:
            // Create's result is not checked here: the cut is read from the last call recorded.
            tray.Create(nullptr, kCallbackMessage, text.c_str(), AppIcon(), IDR_TEST_TRAYMENU);
            break;
        case Where::CreateBalloonText:
            tray.Create(nullptr, kCallbackMessage, L"Vantora", AppIcon(), IDR_TEST_TRAYMENU, FALSE,
                        text.c_str(), L"Title", NIIF_INFO, 10);
            break;
        case Where::CreateBalloonTitle:
            tray.Create(nullptr, kCallbackMessage, L"Vantora", AppIcon(), IDR_TEST_TRAYMENU, FALSE,
                        L"Text", text.c_str(), NIIF_INFO, 10);
            break;
        default:
            // SetTip and both later balloon cases first create a visible icon, so their calls
            // reach the shell as modifies.
            ASSERT_TRUE(CreateVisible(tray));
            if (c.where == Where::SetTip)
                tray.SetTooltipText(text.c_str());
            else if (c.where == Where::BalloonText)
                tray.ShowBalloon(text.c_str(), L"Title", NIIF_WARNING, 30);
            else
                tray.ShowBalloon(L"Text", text.c_str(), NIIF_WARNING, 30);
            break;
        }
        ASSERT_FALSE(shell.calls.empty());
        // The last call holds the text under test: the add for the Create cases, the modify for
        // the later ones.
        const NOTIFYICONDATAW& sent = shell.calls.back().data;
        const bool title = c.where == Where::CreateBalloonTitle || c.where == Where::BalloonTitle;
        const bool tip = c.where == Where::CreateTip || c.where == Where::SetTip;
        const wchar_t* field = tip ? sent.szTip : title ? sent.szInfoTitle : sent.szInfo;
        // For a text shorter than the limit, substr returns it whole, so the short cases check
        // that nothing was cut.
        EXPECT_EQ(text.substr(0, c.stored), std::wstring(field));
    }
}

TEST(SystemTrayIconTest, ATooltipSetWhileHiddenWaitsForTheNextAdd) {
    ShellRecorder shell;
    CSystemTray tray;
    ASSERT_TRUE(CreateAsMainWindowDoes(tray));
    shell.calls.clear();

    EXPECT_TRUE(tray.SetTooltipText(L"Current Timer: 00:00:10"));
    // While hidden, the tip only goes into the record: no shell call, and the result is still
    // TRUE.
    EXPECT_TRUE(shell.calls.empty());

    ASSERT_TRUE(tray.ShowIcon());
    ASSERT_FALSE(shell.calls.empty());
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), shell.calls.back().message);
    // The add made by ShowIcon carries the tip that waited.
    EXPECT_STREQ(L"Current Timer: 00:00:10", shell.calls.back().data.szTip);
}

TEST(SystemTrayIconTest, ATooltipSetWhileVisibleGoesStraightToTheShell) {
    for (BOOL shellResult : {TRUE, FALSE}) {
        SCOPED_TRACE(shellResult ? "the shell takes it" : "the shell refuses");
        ShellRecorder shell;
        CSystemTray tray;
        ASSERT_TRUE(CreateVisible(tray));
        shell.calls.clear();
        shell.results.push_back(shellResult);

        // For a visible icon the result is the shell's own answer to the single NIF_TIP modify.
        EXPECT_EQ(shellResult, tray.SetTooltipText(L"Timer Ready!"));
        ASSERT_EQ(1u, shell.calls.size());
        EXPECT_EQ(static_cast<DWORD>(NIM_MODIFY), shell.calls[0].message);
        EXPECT_EQ(static_cast<UINT>(NIF_TIP), shell.calls[0].data.uFlags);
        EXPECT_STREQ(L"Timer Ready!", shell.calls[0].data.szTip);
    }
}

// The tip of a counting window is set ten times a second and changes once a second: an unchanged
// text costs no call to the shell, unless the shell refused it last time.
TEST(SystemTrayIconTest, AnUnchangedTooltipIsNotSentAgain) {
    // Trace: 09:59 is sent, then its repeats are skipped. 09:57 is refused, so the same text is
    // sent again and refused again. It is sent a third time and taken, and only after that is a
    // repeat skipped.
    const struct Step {
        const wchar_t* text;
        BOOL shellResult; // of the call, when one is made
        bool sent;
    } steps[] = {
        {L"Current Timer: 00:09:59", TRUE, true},  {L"Current Timer: 00:09:59", TRUE, false},
        {L"Current Timer: 00:09:59", TRUE, false}, {L"Current Timer: 00:09:58", TRUE, true},
        {L"Current Timer: 00:09:58", TRUE, false}, {L"Current Timer: 00:09:57", FALSE, true},
        {L"Current Timer: 00:09:57", FALSE, true}, {L"Current Timer: 00:09:57", TRUE, true},
        {L"Current Timer: 00:09:57", TRUE, false}, {L"Current Timer: Timer Ready!", TRUE, true},
    };
    ShellRecorder shell;
    CSystemTray tray;
    ASSERT_TRUE(CreateVisible(tray));
    ASSERT_TRUE(tray.SetTooltipText(L"Vantora")); // as created: nothing new to tell
    // Only the create's add was recorded: setting the tip the icon already has made no call.
    EXPECT_TRUE(shell.Messages() == std::vector<DWORD>{static_cast<DWORD>(NIM_ADD)});
    int step = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << step++);
        shell.calls.clear();
        // One result for the call the step may make; clearing afterwards keeps an unused result
        // from answering the next step.
        shell.results.push_back(s.shellResult);
        const BOOL result = tray.SetTooltipText(s.text);
        shell.results.clear();
        EXPECT_EQ(s.sent ? 1u : 0u, shell.calls.size());
        // When no call is made the result is TRUE, as if the shell had taken it.
        EXPECT_EQ(s.sent ? s.shellResult : TRUE, result);
        if (s.sent) {
            EXPECT_EQ(static_cast<DWORD>(NIM_MODIFY), shell.calls[0].message);
            EXPECT_STREQ(s.text, shell.calls[0].data.szTip);
        }
        // The record always ends with the latest text, even after the shell refused it.
        EXPECT_STREQ(s.text, tray.m_nid.szTip);
    }
}

// A tip that waited in the record while the icon was hidden arrives with the next add; once the
// icon shows, the same text is not sent again.
TEST(SystemTrayIconTest, ATooltipThatArrivedWithTheAddIsNotSentAgain) {
    ShellRecorder shell;
    CSystemTray tray;
    ASSERT_TRUE(CreateAsMainWindowDoes(tray));
    EXPECT_TRUE(tray.SetTooltipText(L"Current Timer: Timer Ready!"));
    ASSERT_TRUE(tray.ShowIcon());
    shell.calls.clear();
    EXPECT_TRUE(tray.SetTooltipText(L"Current Timer: Timer Ready!"));
    // No call: the add already carried this text.
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_TRUE(tray.SetTooltipText(L"Current Timer: 00:00:09"));
    // A different text goes straight to the shell.
    EXPECT_EQ(1u, shell.calls.size());
}

TEST(SystemTrayIconTest, NothingIsSetBeforeCreate) {
    ShellRecorder shell;
    CSystemTray tray;
    // Before Create there is nothing to set: FALSE, and the shell is never called.
    EXPECT_FALSE(tray.SetTooltipText(L"Vantora"));
    EXPECT_TRUE(shell.calls.empty());
}

TEST(SystemTrayIconTest, ABalloonIsHandedOverOnceWithItsFields) {
    for (BOOL shellResult : {TRUE, FALSE}) {
        SCOPED_TRACE(shellResult ? "the shell takes it" : "the shell refuses");
        ShellRecorder shell;
        CSystemTray tray;
        ASSERT_TRUE(CreateVisible(tray));
        shell.calls.clear();
        shell.results.push_back(shellResult);

        EXPECT_EQ(shellResult,
                  tray.ShowBalloon(L"Timer has expired!", L"Vantora", NIIF_WARNING, 30));
        ASSERT_EQ(1u, shell.calls.size());
        const ShellRecorder::Call& call = shell.calls[0];
        // The balloon goes as a modify flagged NIF_INFO alone, so the tip and icon are not sent
        // again.
        EXPECT_EQ(static_cast<DWORD>(NIM_MODIFY), call.message);
        EXPECT_EQ(static_cast<UINT>(NIF_INFO), call.data.uFlags);
        EXPECT_STREQ(L"Timer has expired!", call.data.szInfo);
        EXPECT_STREQ(L"Vantora", call.data.szInfoTitle);
        EXPECT_EQ(static_cast<DWORD>(NIIF_WARNING), call.data.dwInfoFlags);
        // The timeout is given in seconds and handed over in milliseconds: 30 becomes 30000.
        EXPECT_EQ(30000u, call.data.uTimeout);
        // After handing it over, the record's balloon text is emptied, so a later add or modify
        // does not put up the same balloon again.
        EXPECT_EQ(L'\0', tray.m_nid.szInfo[0]);
    }
}

TEST(SystemTrayIconTest, ABalloonWithoutTitleHasAnEmptyOne) {
    ShellRecorder shell;
    CSystemTray tray;
    ASSERT_TRUE(CreateVisible(tray));
    ASSERT_TRUE(tray.ShowBalloon(L"First", L"Vantora", NIIF_WARNING, 30));
    // A null title sends an empty one; the earlier "Vantora" is not kept.
    ASSERT_TRUE(tray.ShowBalloon(L"Second", nullptr, NIIF_NONE, 10));
    EXPECT_STREQ(L"Second", shell.calls.back().data.szInfo);
    EXPECT_STREQ(L"", shell.calls.back().data.szInfoTitle);
}

TEST(SystemTrayIconTest, NoBalloonWhereTheSystemHasNone) {
    ShellRecorder shell;
    CSystemTray tray;
    tray.m_bHasBalloons = FALSE;
    ASSERT_TRUE(CreateVisible(tray));
    shell.calls.clear();
    // With no balloons on the system, ShowBalloon returns FALSE without any shell call.
    EXPECT_FALSE(tray.ShowBalloon(L"Timer has expired!", L"Vantora", NIIF_WARNING, 30));
    EXPECT_TRUE(shell.calls.empty());
}

// What an alert does with an icon the user never saw: show it when it is hidden, then put up
// the balloon; the icon stays afterwards and later alerts only set the balloon again.
TEST(SystemTrayIconTest, TheFirstBalloonShowsAnIconNeverShownBeforeWhichThenStays) {
    ShellRecorder shell;
    CSystemTray tray;
    ASSERT_TRUE(CreateAsMainWindowDoes(tray));
    shell.calls.clear();
    // The alert shows the icon first only while m_bHidden is set, then puts up the balloon.
    auto alert = [&tray] {
        if (tray.m_bHidden)
            tray.ShowIcon();
        return tray.ShowBalloon(L"Timer has expired!", L"Vantora", NIIF_WARNING, 30);
    };

    EXPECT_TRUE(alert());
    // First alert: the clearing modify, delete and add of ShowIcon, then the balloon's NIF_INFO
    // modify.
    EXPECT_EQ((std::vector<DWORD>{NIM_MODIFY, NIM_DELETE, NIM_ADD, NIM_MODIFY}), shell.Messages());
    EXPECT_EQ(static_cast<UINT>(NIF_INFO), shell.calls.back().data.uFlags);
    EXPECT_STREQ(Name(State::Visible), Name(StateOf(tray)));

    shell.calls.clear();
    EXPECT_TRUE(alert());
    // Second alert: the icon is no longer hidden, so only the balloon modify is made.
    EXPECT_EQ(std::vector<DWORD>{NIM_MODIFY}, shell.Messages());
    EXPECT_EQ(std::vector<UINT>{NIF_INFO}, shell.Flags());
    EXPECT_STREQ(Name(State::Visible), Name(StateOf(tray)));
}

TEST(SystemTrayIconTest, TheIconComesBackWhenTheTaskbarOrTheWorkAreaDoes) {
    enum class Start { CreatedVisible, CreatedHidden, CreatedHiddenThenShown, RefusedAtShow };
    enum class Event { TaskbarCreated, WorkArea, OtherSetting };
    struct Case {
        const char* name;
        Start start;
        Event event;
        std::vector<BOOL> shellResults; // one for each call, in order; TRUE once they run out
        std::vector<DWORD> messages;
        std::vector<UINT> flags;
        State state;
        BOOL addPending;
    };
    // TaskbarCreated re-adds a shown icon with one full add. A hidden icon is not added, but
    // m_bAddPending is set. A work-area change first sends a full modify; if refused, it deletes
    // and adds, and a refused add leaves Removed with pending. Other settings do nothing.
    const Case cases[] = {
        {"taskbar back, visible icon",
         Start::CreatedVisible,
         Event::TaskbarCreated,
         {},
         {NIM_ADD},
         {kAddMessageIconTip},
         State::Visible,
         FALSE},
        {"taskbar back, hidden icon",
         Start::CreatedHidden,
         Event::TaskbarCreated,
         {},
         {},
         {},
         State::Hidden,
         TRUE},
        {"taskbar back, icon shown after a hidden start",
         Start::CreatedHiddenThenShown,
         Event::TaskbarCreated,
         {},
         {NIM_ADD},
         {kAddMessageIconTip},
         State::Visible,
         FALSE},
        {"taskbar back, the shell refuses",
         Start::CreatedVisible,
         Event::TaskbarCreated,
         {FALSE},
         {NIM_ADD},
         {kAddMessageIconTip},
         State::Removed,
         TRUE},
        // The shell still has a shown icon: it is only told the record again, never added as
        // a duplicate (which it refuses).
        {"work area, visible icon",
         Start::CreatedVisible,
         Event::WorkArea,
         {},
         {NIM_MODIFY},
         {kAddMessageIconTip},
         State::Visible,
         FALSE},
        {"work area, icon shown after a hidden start",
         Start::CreatedHiddenThenShown,
         Event::WorkArea,
         {},
         {NIM_MODIFY},
         {kAddMessageIconTip},
         State::Visible,
         FALSE},
        {"work area, the shell lost the icon",
         Start::CreatedVisible,
         Event::WorkArea,
         {FALSE, FALSE, TRUE},
         {NIM_MODIFY, NIM_DELETE, NIM_ADD},
         {kAddMessageIconTip, 0, kAddMessageIconTip},
         State::Visible,
         FALSE},
        {"work area, the shell lost the icon and refuses it",
         Start::CreatedVisible,
         Event::WorkArea,
         {FALSE, FALSE, FALSE},
         {NIM_MODIFY, NIM_DELETE, NIM_ADD},
         {kAddMessageIconTip, 0, kAddMessageIconTip},
         State::Removed,
         TRUE},
        {"work area, hidden icon",
         Start::CreatedHidden,
         Event::WorkArea,
         {},
         {},
         {},
         State::Hidden,
         FALSE},
        // Asked to show while the shell could not take it: the change is a chance to add it.
        {"work area, icon waiting to be added",
         Start::RefusedAtShow,
         Event::WorkArea,
         {},
         {NIM_ADD},
         {kAddMessageIconTip},
         State::Visible,
         FALSE},
        {"another setting, visible icon",
         Start::CreatedVisible,
         Event::OtherSetting,
         {},
         {},
         {},
         State::Visible,
         FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellRecorder shell;
        CSystemTray tray;
        // CreatedHiddenThenShown and RefusedAtShow both start from the main window's hidden
        // create.
        ASSERT_TRUE(c.start == Start::CreatedVisible ? CreateVisible(tray)
                                                     : CreateAsMainWindowDoes(tray));
        if (c.start == Start::CreatedHiddenThenShown) {
            ASSERT_TRUE(tray.ShowIcon());
        }
        // The hidden icon is removed, then the shell refuses ShowIcon's add, which leaves the icon
        // removed with m_bAddPending set.
        if (c.start == Start::RefusedAtShow) {
            ASSERT_TRUE(tray.RemoveIcon());
            shell.results.push_back(FALSE);
            ASSERT_FALSE(tray.ShowIcon());
            ASSERT_TRUE(tray.m_bAddPending);
        }
        shell.calls.clear();
        shell.results.assign(c.shellResults.begin(), c.shellResults.end());

        LRESULT result = 0;
        // TaskbarCreated's handler returns 0, which is checked. SPI_SETDESKWALLPAPER stands for
        // any setting other than the work area.
        if (c.event == Event::TaskbarCreated)
            result = tray.SendMessage(CSystemTray::s_nTaskbarCreatedMsg);
        else
            tray.SendMessage(WM_SETTINGCHANGE,
                             c.event == Event::WorkArea ? SPI_SETWORKAREA : SPI_SETDESKWALLPAPER);

        EXPECT_EQ(0, result);
        EXPECT_EQ(c.messages, shell.Messages());
        EXPECT_EQ(c.flags, shell.Flags());
        EXPECT_STREQ(Name(c.state), Name(StateOf(tray)));
        EXPECT_EQ(c.addPending, tray.m_bAddPending);
        // Whatever the first call is, it carries the full record: callback message, icon and tip.
        if (!shell.calls.empty()) {
            EXPECT_EQ(kCallbackMessage, shell.calls[0].data.uCallbackMessage);
            EXPECT_EQ(AppIcon(), shell.calls[0].data.hIcon);
            EXPECT_STREQ(L"Vantora", shell.calls[0].data.szTip);
        }
    }
}

// Wine's own shell: a work-area change leaves the shown icon in place, and it still takes a
// balloon and a tip afterwards.
TEST(SystemTrayIconTest, TheSystemShellKeepsAShownIconThroughAWorkAreaChange) {
    // No ShellRecorder here: every call goes to the system's real shell.
    CSystemTray tray;
    ASSERT_TRUE(CreateAsMainWindowDoes(tray));
    ASSERT_TRUE(tray.ShowIcon());
    tray.SendMessage(WM_SETTINGCHANGE, SPI_SETWORKAREA);
    EXPECT_STREQ(Name(State::Visible), Name(StateOf(tray)));
    EXPECT_FALSE(tray.m_bAddPending);
    // Showing an icon that is already shown makes no call and returns TRUE.
    EXPECT_TRUE(tray.ShowIcon());
    EXPECT_TRUE(tray.SetTooltipText(L"Current Timer: 00:00:09"));
    EXPECT_TRUE(tray.ShowBalloon(L"Timer has expired!", L"Vantora", NIIF_WARNING, 30));
}

// The target hears that a balloon is gone through the icon's callback message: when the shell
// says so, and when the icon goes or comes again, which takes the balloon with it silently.
TEST(SystemTrayIconTest, TheTargetHearsWhenTheBalloonIsGone) {
    enum class Event { ShellHides, ShellTimesOut, UserClicks, Removed, AddedAgain, TaskbarBack };
    const struct Case {
        const char* name;
        Event event;
        bool balloonFirst; // a balloon was shown before the event
        UINT heard;        // what the target is told; 0 for nothing
    } cases[] = {
        {"the shell hides it", Event::ShellHides, true, NIN_BALLOONHIDE},
        {"its time ran out", Event::ShellTimesOut, true, NIN_BALLOONTIMEOUT},
        {"the user clicked it", Event::UserClicks, true, NIN_BALLOONUSERCLICK},
        {"the icon was removed", Event::Removed, true, NIN_BALLOONHIDE},
        {"the icon was added again", Event::AddedAgain, true, NIN_BALLOONHIDE},
        {"the taskbar came back", Event::TaskbarBack, true, NIN_BALLOONHIDE},
        {"the shell hides it, none shown", Event::ShellHides, false, NIN_BALLOONHIDE},
        {"the icon was removed, none shown", Event::Removed, false, 0},
        {"the icon was added again, none shown", Event::AddedAgain, false, 0},
        {"the taskbar came back, none shown", Event::TaskbarBack, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetWindow target;
        ASSERT_TRUE(target.Create());
        ShellRecorder shell;
        CSystemTray tray;
        ASSERT_TRUE(CreateVisible(tray));
        // The target is set after Create; balloon news goes to it through the callback message.
        tray.SetNotifyTarget(&target);
        if (c.balloonFirst) {
            ASSERT_TRUE(tray.ShowBalloon(L"Tea", L"Vantora", NIIF_WARNING, 30));
        }
        // Stands in for the shell: callback message, icon id as wParam, notification as lParam.
        // The tray answers 1 to each of the three.
        const auto fromShell = [&tray](UINT notification) {
            return tray.SendMessage(kCallbackMessage, IDR_TEST_TRAYMENU, notification);
        };
        switch (c.event) {
        case Event::ShellHides:
            EXPECT_EQ(1, fromShell(NIN_BALLOONHIDE));
            break;
        case Event::ShellTimesOut:
            EXPECT_EQ(1, fromShell(NIN_BALLOONTIMEOUT));
            break;
        case Event::UserClicks:
            EXPECT_EQ(1, fromShell(NIN_BALLOONUSERCLICK));
            break;
        case Event::Removed:
            ASSERT_TRUE(tray.RemoveIcon());
            break;
        case Event::AddedAgain:
            ASSERT_TRUE(tray.AddIcon());
            break;
        case Event::TaskbarBack:
            tray.SendMessage(CSystemTray::s_nTaskbarCreatedMsg);
            break;
        }
        // Only the messages the target received with the callback message are counted.
        const std::vector<TargetWindow::Message> heard = target.Callbacks(kCallbackMessage);
        ASSERT_EQ(c.heard ? 1u : 0u, heard.size());
        if (c.heard) {
            EXPECT_EQ(static_cast<WPARAM>(IDR_TEST_TRAYMENU), heard[0].wParam);
            EXPECT_EQ(static_cast<LPARAM>(c.heard), heard[0].lParam);
        }
        // Told once: the same balloon is not reported gone twice.
        tray.RemoveIcon();
        // For a Removed case this RemoveIcon does nothing; either way, the count of reports must
        // not grow.
        EXPECT_EQ(heard.size(), target.Callbacks(kCallbackMessage).size());
    }
}

TEST(SystemTrayIconTest, TheTaskbarMessageIsTheRegisteredOne) {
    EXPECT_NE(0u, CSystemTray::s_nTaskbarCreatedMsg);
    // RegisterWindowMessageW returns the same value for the same name within a session, so the
    // stored message must equal a fresh registration.
    EXPECT_EQ(::RegisterWindowMessageW(L"TaskbarCreated"), CSystemTray::s_nTaskbarCreatedMsg);
}

// The real shell of this system takes the record as the program passes it.
TEST(SystemTrayIconTest, TheSystemShellTakesTheIconThroughItsWholeLife) {
    CSystemTray tray;
    // The hidden create through the real shell: Hidden, not Removed.
    ASSERT_TRUE(CreateAsMainWindowDoes(tray));
    EXPECT_STREQ(Name(State::Hidden), Name(StateOf(tray)));
    // While hidden, the tip only enters the record, and the next add carries it.
    EXPECT_TRUE(tray.SetTooltipText(L"Timer Ready!"));
    ASSERT_TRUE(tray.ShowIcon());
    EXPECT_STREQ(Name(State::Visible), Name(StateOf(tray)));
    EXPECT_TRUE(tray.SetTooltipText(L"Current Timer: 00:00:09"));
    EXPECT_TRUE(tray.ShowBalloon(L"Timer has expired!", L"Vantora", NIIF_WARNING, 30));
    ASSERT_TRUE(tray.RemoveIcon());
    // After the delete both flags are set, as for an icon that was never added.
    EXPECT_STREQ(Name(State::Removed), Name(StateOf(tray)));
    // Gone from the shell: modifying it now fails.
    EXPECT_FALSE(tray.ShowBalloon(L"Timer has expired!", L"Vantora", NIIF_WARNING, 30));
}
