// The main window on its real template, started on whatever a profile may hold, with recorders
// in place of the sound and the shell's tray calls and a countdown clock the test moves by hand.
#pragma once

#include "app/VantoraDlg.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A value as the registry holds it below the test profile.
struct RawValue {
    bool exists = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;

    DWORD Number() const;
    std::wstring Text() const;
};

// One call of the shell's tray function, with what the record held at that moment.
struct TrayCall {
    DWORD message;
    UINT flags;
    HWND window;
    UINT id;
    UINT callbackMessage;
    std::wstring tip;
    std::wstring balloon;
};

class RobustnessTest : public testing::Test {
protected:
    static constexpr const wchar_t* kRangeSection = L"TimerSettings\\TimerRangeOptions";
    static constexpr const wchar_t* kEventSection = L"TimerSettings\\TimerEventOptions";
    static constexpr const wchar_t* kRangeIndex = L"TimerRangeOptions_TimerRange_ComboIndex";
    static constexpr const wchar_t* kCustomHours = L"TimerRangeOptions_TimerRange_CustomHours";
    static constexpr const wchar_t* kCustomMinutes = L"TimerRangeOptions_TimerRange_CustomMinutes";
    static constexpr const wchar_t* kCustomSeconds = L"TimerRangeOptions_TimerRange_CustomSeconds";
    static constexpr const wchar_t* kEventType =
        L"TimerEventOptions_TimerEvent_EventTypeComboIndex";
    static constexpr const wchar_t* kNotifyTimes =
        L"TimerEventOptions_TimerEvent_EventNotifyTimesComboIndex";
    static constexpr const wchar_t* kMessage =
        L"TimerEventOptions_TimerEvent_EventNotifyMessageContent";
    static constexpr const wchar_t* kHistory = L"TimerEventOptions_NotifyMessageContentMRU";

    void SetUp() override;
    void TearDown() override;

    static CTestApp& App() { return *static_cast<CTestApp*>(AfxGetApp()); }
    // Full registry path of a section of the test profile.
    static CString SectionPath(const wchar_t* section);
    static void StoreRaw(const wchar_t* section, const wchar_t* name, DWORD type, const void* data,
                         DWORD size);
    static void StoreNumber(const wchar_t* section, const wchar_t* name, DWORD value);
    static void StoreText(const wchar_t* section, const wchar_t* name, const std::wstring& text);
    static RawValue Stored(const wchar_t* section, const wchar_t* name);

    // Makes the window modeless, so the test can call in without a loop of its own.
    void Open();
    // Moves the countdown clock on and delivers one countdown tick.
    void Tick(ULONGLONG milliseconds);
    void Click(UINT id);
    // The close box: the window stores its settings and ends.
    void Close();
    CString Shown() const { return m_dlg->m_Timer.m_text; }

    // Opens the settings with the window's button, lets act work on the open sheet, then
    // clicks OK; the sheet has ended when this returns.
    void AcceptSettings(const std::function<void(HWND sheet)>& act);
    // Selects a tab of the open sheet and answers its page's window.
    static HWND ShowPage(HWND sheet, int index);
    // Picks an item of the Timer Range list as the list does when the user picks it.
    static void PickRange(HWND sheet, int index);
    // Runs a new main window modally, as the program does, and ends it with the caption's
    // close box once it is up; answers what DoModal returned.
    INT_PTR RunModalAndClose();

    std::unique_ptr<CVantoraDlg> m_dlg;
    ULONGLONG m_now = 5000000;

    static std::vector<std::wstring> s_sounds;
    static std::vector<TrayCall> s_trayCalls;
    // Balloons the shell was asked to show, in order.
    static std::vector<std::wstring> Balloons();

private:
    static BOOL WINAPI RecordSound(const wchar_t* sound, HMODULE, DWORD flags);
    static BOOL WINAPI RecordNotify(DWORD message, NOTIFYICONDATAW* data);
};
