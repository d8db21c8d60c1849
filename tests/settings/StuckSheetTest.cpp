// A test whose sheet stays open (a step failed before it closed the sheet, or a fault raised a
// validation box after the last step) fails and ends within the driver's time rather than
// hanging the whole suite: the driver closes the box and then the sheet.
#include "SheetFixture.h"

#include "resource.h"

#include <gtest/gtest-spi.h>

namespace {
enum class LeftOpen { ValidationBox, Sheet };

INT_PTR s_result = 0;

// The steps end with the sheet still up, leaving behind either a box nobody closes or the open
// sheet alone.
void LeaveOpen(LeftOpen what) {
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    CModalDriver driver(5000);
    driver.Then(WaitForPage(sheet, 0)).Then(Do([&sheet, what] {
        if (what == LeftOpen::Sheet)
            return;
        user::PickItem(user::Control(sheet, 0, IDC_COMBO_TIMER_RANGE), 0);
        user::SetText(user::Control(sheet, 0, IDC_EDIT_HOURS), L"99");
        // Posted: the box comes up after this last step has returned.
        PostMessageW(GetDlgItem(sheet.GetSafeHwnd(), IDOK), BM_CLICK, 0, 0);
    }));
    s_result = sheet.DoModal();
}
} // namespace

class StuckSheetTest : public SheetFixture {};

TEST_F(StuckSheetTest, ASheetLeftOpenFailsTheTestAndIsClosed) {
    EXPECT_NONFATAL_FAILURE(LeaveOpen(LeftOpen::Sheet), "still open: \"Timer Settings\"");
    EXPECT_EQ(IDCANCEL, s_result);
    EXPECT_TRUE(m_main.IsWindowEnabled());
}

TEST_F(StuckSheetTest, AValidationBoxLeftOpenFailsTheTestAndIsClosedWithTheSheet) {
    // The failure names the box that was left open.
    EXPECT_NONFATAL_FAILURE(LeaveOpen(LeftOpen::ValidationBox),
                            "Please enter an integer between 0 and 23.");
    EXPECT_EQ(IDCANCEL, s_result);
    EXPECT_EQ(nullptr, FindThreadWindow(L"#32770", nullptr));
    EXPECT_TRUE(m_main.IsWindowEnabled());
}
