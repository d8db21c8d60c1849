// The countdown's pictures in the notification-area icon at the DPI of the run: every one the
// main window hands the shell (counting, paused, after zero, and the plain icon again) has the
// small-icon size of the system's DPI, drawn for it rather than shrunk. With
// VANTORA_TRAY_ICON_SHOTS naming a folder, the pictures are also written there as a .bmp strip,
// over a light and a dark taskbar, for a person to look at.
#include "app/VantoraDlg.h"
#include "framework/Dpi.h"
#include "framework/SoundPlayer.h"
#include "resource.h"
#include "support/BmpFile.h"
#include "support/PixelSection.h"
#include "support/TestApp.h"
#include "support/TrayIconPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {
std::vector<int> s_sizes;
std::vector<HICON> s_icons;

BOOL WINAPI RecordIcon(DWORD, NOTIFYICONDATAW* data) {
    if ((data->uFlags & NIF_ICON) && data->hIcon) {
        s_sizes.push_back(CTrayIconPicture::Width(data->hIcon));
        s_icons.push_back(data->hIcon);
    }
    return TRUE;
}

BOOL WINAPI NoSound(const wchar_t*, HMODULE, DWORD) {
    return TRUE;
}

// The pictures side by side, each over a light taskbar above and a dark one below.
void SaveStrip(const std::wstring& path, HICON plain) {
    CTrayProgressIcon progress;
    progress.SetPlainIcon(plain);
    struct Shot {
        TrayProgressState state;
        double part;
    };
    const Shot shots[] = {{TrayProgressState::Plain, 0},       {TrayProgressState::Counting, 1.0},
                          {TrayProgressState::Counting, 0.75}, {TrayProgressState::Counting, 0.5},
                          {TrayProgressState::Counting, 0.2},  {TrayProgressState::Counting, 0.03},
                          {TrayProgressState::Paused, 0.6},    {TrayProgressState::Alerting, 0}};
    const int size = CTrayIconPicture::Width(plain);
    const int cell = size + size / 2;
    const int count = static_cast<int>(std::size(shots));
    CPixelSection strip(cell * count, cell * 2);
    strip.Fill(RGB(240, 240, 240));
    RECT dark{0, cell, cell * count, cell * 2};
    ::FillRect(strip.DC(), &dark, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    for (int i = 0; i < count; ++i) {
        HICON icon = progress.IconFor(shots[i].state, shots[i].part);
        for (int row = 0; row < 2; ++row)
            ::DrawIconEx(strip.DC(), i * cell + size / 4, row * cell + size / 4, icon, size, size,
                         0, nullptr, DI_NORMAL);
    }
    EXPECT_TRUE(SaveBmp(path.c_str(), strip.Width(), strip.Height(), strip.Colors()));
}
} // namespace

TEST(TrayProgressAtDpi, EveryPictureIsTheSmallIconOfTheDpi) {
    auto& app = *static_cast<CTestApp*>(AfxGetApp());
    app.DeleteTestRegistryKey();
    app.WriteProfileInt(L"TimerSettings\\TimerRangeOptions",
                        L"TimerRangeOptions_TimerRange_ComboIndex", 3); // "1 minute"
    app.WriteProfileInt(L"TimerSettings\\TimerEventOptions",
                        L"TimerEventOptions_TimerEvent_EventNotifyTimesComboIndex", 1);
    s_sizes.clear();
    s_icons.clear();
    CSoundPlayer::s_pfnPlaySound = NoSound;
    CSystemTray::s_pfnShellNotifyIcon = RecordIcon;
    ULONGLONG now = 1000000;
    {
        CVantoraDlg dlg;
        dlg.m_countdownClock = [&now] { return now; };
        ASSERT_TRUE(dlg.Create(IDD_VANTORA_DIALOG));
        dlg.m_TrayIcon.ShowIcon();
        const auto click = [&dlg] {
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_START_STOP, BN_CLICKED), 0);
        };
        const auto tick = [&dlg, &now](ULONGLONG ms) {
            now += ms;
            dlg.SendMessage(WM_TIMER, CVantoraDlg::IDT_COUNTDOWN);
        };
        click();
        tick(20000);
        click(); // paused
        click();
        tick(40000); // zero: the alert repeats
        click();     // stopped: the plain icon again
        ASSERT_FALSE(dlg.m_countdown.IsRunning());

        EXPECT_GE(s_sizes.size(), 6u) << "plain, counting, a step, paused, alert, plain";
        const int small = Dpi::SmallIconSize(Dpi::ForWindow(nullptr));
        for (int size : s_sizes)
            EXPECT_EQ(small, size);
        EXPECT_EQ(static_cast<HICON>(dlg.m_progress.m_trayImage), s_icons.back());

        if (const char* folder = std::getenv("VANTORA_TRAY_ICON_SHOTS")) {
            const std::string name = std::string(folder) + "\\tray-progress-" +
                                     std::to_string(Dpi::ForWindow(nullptr)) + "dpi.bmp";
            SaveStrip(std::wstring(name.begin(), name.end()), dlg.m_progress.m_trayImage);
        }
    }
    CSoundPlayer::s_pfnPlaySound = ::PlaySoundW;
    CSystemTray::s_pfnShellNotifyIcon = ::Shell_NotifyIconW;
    app.DeleteTestRegistryKey();
}
