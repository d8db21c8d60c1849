// The settings sheet's buttons pressed by a message, as automation and accessibility tools
// press them (PSM_PRESSBUTTON): the sheet must end the same way as with a click, so that what
// its pages accepted is what the window then uses.
#include "robustness/RobustnessFixture.h"
#include "resource.h"
#include "support/ModalDriver.h"

#include <commctrl.h>

class SheetButtonTest : public RobustnessTest {
protected:
    // Picks "10 seconds" and ends the sheet by pressing the button with the message.
    void PickTenSecondsAndPress(int button) {
        CModalDriver driver;
        driver.Then([button] {
            HWND sheet = FindThreadWindow(L"#32770", L"Timer Settings");
            if (!sheet)
                return false;
            PickRange(sheet, 1);
            ::PostMessageW(sheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
            return true;
        });
        Click(IDC_BTN_TIMER_SETTINGS);
        EXPECT_TRUE(driver.Finished());
        EXPECT_FALSE(driver.TimedOut());
    }
};

TEST_F(SheetButtonTest, OkPressedByMessageIsAnOk) {
    Open();
    PickTenSecondsAndPress(PSBTN_OK);
    EXPECT_EQ(10, m_dlg->m_nRangeSeconds);
    Click(IDC_BTN_RESET);
    EXPECT_STREQ(L"00:00:10 000", Shown());
    Close();
    EXPECT_EQ(1u, Stored(kRangeSection, kRangeIndex).Number());
}

TEST_F(SheetButtonTest, CancelPressedByMessageIsACancel) {
    Open();
    PickTenSecondsAndPress(PSBTN_CANCEL);
    EXPECT_EQ(3600, m_dlg->m_nRangeSeconds);
    Click(IDC_BTN_RESET);
    EXPECT_STREQ(L"01:00:00 000", Shown());
    Close();
    EXPECT_EQ(9u, Stored(kRangeSection, kRangeIndex).Number());
}
