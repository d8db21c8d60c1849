// CMainWindowDriver: the program's real main timer window, opened modeless on its real template
// and shown, with a countdown clock that the benchmark moves by hand: a countdown tick is then
// exactly the window's own tick, without waiting 100 ms for it. Sound, tray and painting are the
// real ones.
#pragma once

#include "app/VantoraDlg.h"

#include <memory>

class CMainWindowDriver {
public:
    // Stores the range preset (1 "10 seconds" ... 20 "23 hours") under the running application
    // object's own company key, then opens, shows and paints the window.
    explicit CMainWindowDriver(int rangeIndex);
    ~CMainWindowDriver();
    CMainWindowDriver(const CMainWindowDriver&) = delete;
    CMainWindowDriver& operator=(const CMainWindowDriver&) = delete;

    bool IsOpen() const { return m_dlg && m_dlg->m_hWnd; }
    // Clicks Start/Stop as the button does.
    void ClickStartStop();
    // Moves the countdown clock on and delivers one countdown tick, as the window timer does.
    void Tick(ULONGLONG milliseconds);
    CVantoraDlg& Window() { return *m_dlg; }

private:
    std::unique_ptr<CVantoraDlg> m_dlg;
    ULONGLONG m_now = 5000000;
};
