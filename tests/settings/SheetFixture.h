// Shared ground of the tests that show the settings sheet: a main window that owns it (as in
// the program), a clean registry, and the user's actions as real messages to the real controls.
#pragma once

#include "MessageBoxCloser.h"
#include "RegistryProbe.h"

#include "settings/TimerSettingsPropertySheet.h"
#include "support/ModalDriver.h"

#include <gtest/gtest.h>

class SheetFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the sheet the way the main window does, while the driver's steps act on it.
    INT_PTR ShowSheet(CTimerSettingsPropertySheet& sheet, CModalDriver& driver);

    CWnd m_main;
    HICON m_hIcon = nullptr;
};

// What the user does, as messages to the controls of the shown sheet.
namespace user {
HWND Page(CTimerSettingsPropertySheet& sheet, int index);
HWND Control(CTimerSettingsPropertySheet& sheet, int page, int id);
void ClickTab(CTimerSettingsPropertySheet& sheet, int index);
// Picks an item of a drop-down list by opening it and clicking the item.
void PickItem(HWND combo, int index);
// Replaces the text of an edit field (or a combo box's edit field).
void SetText(HWND edit, const wchar_t* text);
// Posts the key strokes of lower-case text; '\b' is Backspace.
void Type(HWND edit, const wchar_t* text);
void ClickUpDown(HWND upDown, bool up);
void ClickButton(CTimerSettingsPropertySheet& sheet, int id);
void PressEscape(HWND target);
} // namespace user

// Steps for the modal driver.
CModalDriver::Step WaitForPage(CTimerSettingsPropertySheet& sheet, int index);
CModalDriver::Step Do(std::function<void()> action);
