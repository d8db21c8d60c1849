// The taskbar re-created, as when the shell restarts: it tells every top-level window with its
// registered "TaskbarCreated" message and knows none of the icons it had. An icon that was in
// the tray comes back and still answers; an icon that was never shown stays away.
#include "robustness/RobustnessFixture.h"
#include "resource.h"

namespace {
constexpr UINT kTrayCallback = WM_APP + 10;

// What the restarted shell does: one message to every top-level window.
void BroadcastTaskbarCreated() {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0,
                        SMTO_ABORTIFHUNG, 5000, &result);
}
} // namespace

class TaskbarTest : public RobustnessTest {
protected:
    size_t AddsSince(size_t first) const {
        size_t adds = 0;
        for (size_t i = first; i < s_trayCalls.size(); ++i)
            adds += s_trayCalls[i].message == NIM_ADD;
        return adds;
    }

    // The add after the restart puts back everything a visible icon needs to be seen and used.
    void ExpectVisibleIconAdded(size_t first) {
        ASSERT_EQ(1u, AddsSince(first));
        const TrayCall& add = s_trayCalls.back();
        EXPECT_EQ(static_cast<DWORD>(NIM_ADD), add.message);
        EXPECT_EQ(static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP),
                  add.flags & (NIF_MESSAGE | NIF_ICON | NIF_TIP));
        EXPECT_FALSE(add.flags & NIF_STATE) << "a hidden state would leave a blank slot";
        EXPECT_EQ(m_dlg->m_TrayIcon.m_hWnd, add.window);
        EXPECT_EQ(static_cast<UINT>(IDR_TRAYMENU), add.id);
        EXPECT_EQ(kTrayCallback, add.callbackMessage);
        EXPECT_EQ(std::wstring(m_dlg->m_TrayIcon.m_nid.szTip), add.tip);
        EXPECT_FALSE(m_dlg->m_TrayIcon.m_bHidden);
    }

    void DoubleClickIcon() {
        m_dlg->m_TrayIcon.SendMessage(kTrayCallback, IDR_TRAYMENU, WM_LBUTTONDBLCLK);
        PumpMessages(); // the icon posts its command
    }
};

TEST_F(TaskbarTest, AnIconNeverShownStaysAway) {
    Open();
    ASSERT_TRUE(m_dlg->m_TrayIcon.m_bHidden);
    const size_t first = s_trayCalls.size();
    BroadcastTaskbarCreated();
    EXPECT_EQ(0u, AddsSince(first));
    EXPECT_TRUE(m_dlg->m_TrayIcon.m_bHidden);
    EXPECT_TRUE(m_dlg->IsWindowVisible()); // and the window goes on as it was
}

TEST_F(TaskbarTest, AVisibleIconComesBackAndStillRestoresTheWindow) {
    Open();
    m_dlg->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    PumpMessages();
    ASSERT_FALSE(m_dlg->IsWindowVisible());
    ASSERT_FALSE(m_dlg->m_TrayIcon.m_bHidden);

    size_t first = s_trayCalls.size();
    BroadcastTaskbarCreated();
    ExpectVisibleIconAdded(first);

    // The icon that came back answers: a double-click restores the window hidden behind it.
    DoubleClickIcon();
    EXPECT_TRUE(m_dlg->IsWindowVisible());

    // Restored, the icon stays in the tray, so the next restart brings it back again.
    first = s_trayCalls.size();
    BroadcastTaskbarCreated();
    ExpectVisibleIconAdded(first);
}

TEST_F(TaskbarTest, AnIconBroughtOutByTheAlertComesBackWithItsTip) {
    StoreNumber(kRangeSection, kRangeIndex, 1); // "10 seconds"
    StoreNumber(kEventSection, kEventType, 1);
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(5000);
    Tick(5000); // the balloon shows the icon
    ASSERT_FALSE(m_dlg->m_TrayIcon.m_bHidden);
    const size_t first = s_trayCalls.size();
    BroadcastTaskbarCreated();
    ExpectVisibleIconAdded(first);
    EXPECT_EQ(L"Current Timer: Timer Ready!", s_trayCalls.back().tip);
}
