// A main timer window on the real template, with recorders in place of the sound and the
// shell's tray calls and a countdown clock that the test moves by hand.
#pragma once

#include "app/VantoraDlg.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A request as a command line gives it: times, a command, a timer's name ("" for the main
// countdown).
CommandLineRequest NamedRequest(const wchar_t* name, std::vector<int> times,
                                RequestCommand command = RequestCommand::None);

struct RecordedBalloon {
    std::wstring text;
    std::wstring title;
    DWORD icon;
    UINT timeout;
};

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static CTestApp& App() { return *static_cast<CTestApp*>(AfxGetApp()); }
    static void StoreRange(int index, int hours = 0, int minutes = 0, int seconds = 0);
    static void StoreEvent(int type, int times, const wchar_t* message = nullptr);
    // One value of the Alerts page, by the part of its name after the page's prefix
    // ("Warning_Enabled").
    static void StoreAlert(const wchar_t* name, int value);
    static void StoreAlert(const wchar_t* name, const wchar_t* text);
    // The warning before zero, on: amount seconds (unit 0) or minutes (unit 1).
    static void StoreWarning(int amount, int unit);

    // Makes the window modeless, so the test can call in without a loop of its own.
    void Open();
    // Moves the countdown clock on and delivers one countdown tick.
    void Tick(ULONGLONG milliseconds);
    void Click(UINT id);
    CString Shown() const;
    CString TrayTip() const;
    CString ButtonText(UINT id) const;

    std::unique_ptr<CVantoraDlg> m_dlg;
    ULONGLONG m_now = 5000000;
    // The present moment in UTC the window keeps its countdown by (a FILETIME as one number);
    // Tick moves it on with the countdown clock.
    long long m_utcNow = 134416368000000000LL; // 2026-12-13 12:00 UTC
    // When set, Open gives it to the window as the clock of the clock readout and the date line.
    std::function<CTime()> m_wallClock;
    // A window dropped without its close path leaves its countdown kept, as a kill does; Open
    // forgets it first unless the test is about taking it back.
    bool m_takeBackKept = false;
    // Open hands it to the window as its own command line's request.
    CommandLineRequest m_initialRequest;

    static std::vector<std::wstring> s_sounds;
    static std::vector<RecordedBalloon> s_balloons;
    static std::vector<DWORD> s_trayMessages;
    static std::vector<UINT> s_trayFlags; // the record's flags of each message
    // What the recorded shell answers to every call: FALSE plays a shell that is not up yet
    // or too busy to take the icon.
    static BOOL s_shellAnswer;
    // What Windows was asked to start the program with after a restart, call by call; "" for a
    // call that withdrew the wish.
    static std::vector<std::wstring> s_restarts;

private:
    static BOOL WINAPI RecordSound(const wchar_t* sound, HMODULE, DWORD flags);
    static BOOL WINAPI RecordNotify(DWORD message, NOTIFYICONDATAW* data);
    static HRESULT WINAPI RecordRestart(PCWSTR commandLine, DWORD flags);
    static HRESULT WINAPI RecordNoRestart();
};
