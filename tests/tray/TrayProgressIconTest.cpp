// The countdown's picture in the notification-area icon, at every small-icon size: the pie of
// the part left, the pause and alert marks, the face the same on light and dark taskbars, every
// step of the pie a change of pixels, and icons made and let go only when what they show
// changes. Also the tray's own part: a new picture goes to the shell once, a hidden icon keeps
// it for its next add.
#include "framework/Icon.h"
#include "resource.h"
#include "support/TestApp.h"
#include "support/TrayIconPicture.h"
#include "tray/TrayProgressIcon.h"
#include "tray/TrayTestSupport.h"
#include "tray/TrayTestResource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {
constexpr int kSizes[] = {16, 20, 24, 32}; // the small-icon sizes at 96, 120, 144 and 192 DPI
constexpr COLORREF kLightTaskbar = RGB(255, 255, 255);
constexpr COLORREF kDarkTaskbar = RGB(0, 0, 0);

bool IconIsAlive(HICON icon) {
    return CTrayIconPicture::Width(icon) > 0;
}

// The number of runs of pixels of a kind along a line of the picture, and their lengths.
std::vector<int> Runs(const CTrayIconPicture& picture, bool (*kind)(COLORREF), bool vertical,
                      int fixed, int from, int to) {
    std::vector<int> runs;
    bool inRun = false;
    for (int i = from; i <= to; ++i) {
        const COLORREF c = vertical ? picture.At(fixed, i) : picture.At(i, fixed);
        const bool hit = kind(c);
        if (hit && !inRun)
            runs.push_back(0);
        if (hit)
            ++runs.back();
        inRun = hit;
    }
    return runs;
}

class TrayProgressIconTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_plain.Load(IDR_MAINFRAME, Size()));
        ASSERT_EQ(Size(), CTrayIconPicture::Width(m_plain));
        m_icon.SetPlainIcon(m_plain);
    }
    static int Size() { return GetParam(); }

    CIcon m_plain;
    CTrayProgressIcon m_icon;
};
} // namespace

// The pie covers the face from twelve o'clock clockwise through the part left; the rest of the
// face is bare. Points near the pie's edges are left out: where the edge falls within a step
// is the picture's own business.
TEST_P(TrayProgressIconTest, ThePieShowsThePartOfTheRangeLeft) {
    for (double part : {1.0, 0.75, 0.5, 0.05}) {
        SCOPED_TRACE(testing::Message() << "part left " << part);
        HICON icon = m_icon.IconFor(TrayProgressState::Counting, part);
        ASSERT_NE(nullptr, icon);
        ASSERT_NE(static_cast<HICON>(m_plain), icon);
        const CTrayIconPicture picture(icon, kLightTaskbar);
        ASSERT_EQ(Size(), picture.Size());
        const double edge = part * 360.0;
        for (int degrees = 0; degrees < 360; degrees += 15) {
            const bool nearStart = part < 1.0 && (degrees < 15 || degrees > 345);
            if (nearStart || std::abs(degrees - edge) < 25.0)
                continue;
            for (double radius : {0.55, 0.8}) {
                const COLORREF c = picture.OnFace(degrees, radius);
                if (degrees < edge)
                    EXPECT_TRUE(CTrayIconPicture::IsCounting(c))
                        << degrees << " degrees, radius " << radius << ": " << std::hex << c;
                else
                    EXPECT_TRUE(CTrayIconPicture::IsLight(c))
                        << degrees << " degrees, radius " << radius << ": " << std::hex << c;
            }
        }
        EXPECT_GT(picture.CountIf(CTrayIconPicture::IsCounting), 0) << "the last part shows";
    }
}

// Inside the case the picture is opaque, the same over any taskbar; the corners outside the
// round case let the taskbar through.
TEST_P(TrayProgressIconTest, TheFaceIsTheSameOnLightAndDarkTaskbars) {
    for (TrayProgressState state :
         {TrayProgressState::Counting, TrayProgressState::Paused, TrayProgressState::Alerting}) {
        HICON icon = m_icon.IconFor(state, 0.4);
        const CTrayIconPicture light(icon, kLightTaskbar);
        const CTrayIconPicture dark(icon, kDarkTaskbar);
        int compared = 0;
        for (int y = 0; y < Size(); ++y) {
            for (int x = 0; x < Size(); ++x) {
                const double dx = x + 0.5 - light.CentreX();
                const double dy = y + 0.5 - light.CentreY();
                if (std::hypot(dx, dy) > light.FaceRadius() - 1.0)
                    continue;
                ++compared;
                EXPECT_EQ(light.At(x, y), dark.At(x, y)) << "pixel " << x << "," << y;
            }
        }
        EXPECT_GT(compared, Size() * Size() / 4);
        EXPECT_EQ(kLightTaskbar, light.At(0, Size() - 1));
        EXPECT_EQ(kDarkTaskbar, dark.At(0, Size() - 1));
        EXPECT_EQ(kDarkTaskbar, dark.At(Size() - 1, Size() - 1));
    }
}

// Paused: the pie in amber, and two dark bars side by side across the face's middle. After
// zero: the whole face red, with a white bar above a white dot down its middle.
TEST_P(TrayProgressIconTest, PauseAndAlertHaveTheirMarks) {
    const CTrayIconPicture paused(m_icon.IconFor(TrayProgressState::Paused, 1.0), kLightTaskbar);
    const double reach = paused.FaceRadius() * 0.6;
    const int row = static_cast<int>(std::floor(paused.CentreY()));
    EXPECT_EQ(2u, Runs(paused, CTrayIconPicture::IsDark, false, row,
                       static_cast<int>(paused.CentreX() - reach),
                       static_cast<int>(paused.CentreX() + reach))
                      .size())
        << "two bars";
    for (int degrees : {45, 135, 225, 315})
        EXPECT_TRUE(CTrayIconPicture::IsPaused(paused.OnFace(degrees, 0.8))) << degrees;
    EXPECT_EQ(0, paused.CountIf(CTrayIconPicture::IsCounting));

    const CTrayIconPicture alert(m_icon.IconFor(TrayProgressState::Alerting, 0.0), kLightTaskbar);
    for (int degrees : {45, 135, 225, 315})
        EXPECT_TRUE(CTrayIconPicture::IsAlert(alert.OnFace(degrees, 0.8))) << degrees;
    const int column = static_cast<int>(std::floor(alert.CentreX()));
    const std::vector<int> marks =
        Runs(alert, CTrayIconPicture::IsLight, true, column,
             static_cast<int>(alert.CentreY() - alert.FaceRadius() * 0.85),
             static_cast<int>(alert.CentreY() + alert.FaceRadius() * 0.85));
    ASSERT_EQ(2u, marks.size()) << "a bar and a dot";
    EXPECT_GT(marks[0], marks[1]) << "the bar is above the dot and longer";
    EXPECT_EQ(0, alert.CountIf(CTrayIconPicture::IsCounting));
    EXPECT_EQ(0, alert.CountIf(CTrayIconPicture::IsPaused));
}

// Each step the pie can take shows: the quantised part never asks for a picture the same as
// the one before it.
TEST_P(TrayProgressIconTest, EveryStepOfThePieChangesThePicture) {
    const int steps = CTrayProgressPicture::Steps(Size());
    const CTrayProgressPicture::Pixels blank(static_cast<size_t>(Size()) * Size(), 0);
    for (TrayProgressState state : {TrayProgressState::Counting, TrayProgressState::Paused}) {
        CTrayProgressPicture::Pixels before = blank;
        CTrayProgressPicture::Paint(before, Size(), state, 0);
        for (int step = 1; step <= steps; ++step) {
            CTrayProgressPicture::Pixels now = blank;
            CTrayProgressPicture::Paint(now, Size(), state, step);
            EXPECT_NE(before, now) << "step " << step << " of " << steps;
            before = std::move(now);
        }
    }
    EXPECT_EQ(steps, CTrayProgressPicture::StepFor(Size(), 1.0));
    EXPECT_EQ(steps, CTrayProgressPicture::StepFor(Size(), 1.5)); // a range shortened meanwhile
    EXPECT_EQ(1, CTrayProgressPicture::StepFor(Size(), 1e-6));
    EXPECT_EQ(0, CTrayProgressPicture::StepFor(Size(), 0.0));
    EXPECT_EQ(0, CTrayProgressPicture::StepFor(Size(), -0.1));
}

// The same picture gives back the same icon; a new one is made only for a new picture, and the
// one before it is destroyed then. The plain state is the plain icon and keeps nothing drawn.
TEST_P(TrayProgressIconTest, IconsAreMadeOnlyForANewPictureAndLetGo) {
    const int steps = CTrayProgressPicture::Steps(Size());
    HICON full = m_icon.IconFor(TrayProgressState::Counting, 1.0);
    EXPECT_EQ(full, m_icon.IconFor(TrayProgressState::Counting, 1.0));
    EXPECT_EQ(full, m_icon.IconFor(TrayProgressState::Counting, 1.0 - 0.5 / steps));
    EXPECT_EQ(1, m_icon.GetIconsMade());
    EXPECT_EQ(Size(), CTrayIconPicture::Width(full));

    HICON half = m_icon.IconFor(TrayProgressState::Counting, 0.5);
    EXPECT_NE(full, half);
    EXPECT_FALSE(IconIsAlive(full));
    HICON paused = m_icon.IconFor(TrayProgressState::Paused, 0.5);
    EXPECT_NE(half, paused);
    EXPECT_FALSE(IconIsAlive(half));
    EXPECT_EQ(3, m_icon.GetIconsMade());

    EXPECT_EQ(static_cast<HICON>(m_plain), m_icon.IconFor(TrayProgressState::Plain, 0.5));
    EXPECT_FALSE(IconIsAlive(paused));
    EXPECT_TRUE(IconIsAlive(m_plain));

    CTrayProgressIcon unset;
    EXPECT_EQ(nullptr, unset.IconFor(TrayProgressState::Counting, 0.5));
}

INSTANTIATE_TEST_SUITE_P(SmallIconSizes, TrayProgressIconTest, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "px";
                         });

// The taskbar button's states, as the tray icon shows them.
TEST(TrayProgressStateTest, TheTrayShowsWhatTheTaskbarButtonShows) {
    EXPECT_EQ(TrayProgressState::Plain, CTrayProgressIcon::StateFor(TBPF_NOPROGRESS));
    EXPECT_EQ(TrayProgressState::Plain, CTrayProgressIcon::StateFor(TBPF_INDETERMINATE));
    EXPECT_EQ(TrayProgressState::Counting, CTrayProgressIcon::StateFor(TBPF_NORMAL));
    EXPECT_EQ(TrayProgressState::Paused, CTrayProgressIcon::StateFor(TBPF_PAUSED));
    EXPECT_EQ(TrayProgressState::Alerting, CTrayProgressIcon::StateFor(TBPF_ERROR));
}

// A visible icon's new picture goes to the shell once; a hidden icon keeps it in its record and
// shows it when it is added.
TEST(SystemTraySetIconTest, ANewPictureGoesToTheShellOnceAndAHiddenIconKeepsIt) {
    ShellRecorder shell;
    CSystemTray tray;
    HICON first = ::LoadIconW(nullptr, IDI_APPLICATION);
    HICON second = ::LoadIconW(nullptr, IDI_WARNING);
    ASSERT_TRUE(tray.Create(nullptr, WM_APP + 10, L"Vantora", first, IDR_TEST_TRAYMENU));
    shell.calls.clear();

    EXPECT_TRUE(tray.SetIcon(second));
    ASSERT_EQ(1u, shell.calls.size());
    EXPECT_EQ(static_cast<DWORD>(NIM_MODIFY), shell.calls[0].message);
    EXPECT_EQ(static_cast<UINT>(NIF_ICON), shell.calls[0].data.uFlags);
    EXPECT_EQ(second, shell.calls[0].data.hIcon);
    EXPECT_TRUE(tray.SetIcon(second));
    EXPECT_EQ(1u, shell.calls.size()) << "the same picture again";

    CSystemTray hidden;
    ASSERT_TRUE(hidden.Create(nullptr, WM_APP + 10, L"Vantora", first, IDR_TEST_TRAYMENU, TRUE,
                              L" ", L" ", NIIF_INFO, 15));
    shell.calls.clear();
    EXPECT_TRUE(hidden.SetIcon(second));
    EXPECT_TRUE(shell.calls.empty());
    hidden.ShowIcon();
    ASSERT_FALSE(shell.calls.empty());
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), shell.calls.back().message);
    EXPECT_TRUE(shell.calls.back().data.uFlags & NIF_ICON);
    EXPECT_EQ(second, shell.calls.back().data.hIcon);
}
