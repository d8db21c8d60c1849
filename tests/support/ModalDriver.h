// CModalDriver: acts inside modal loops (dialogs, property sheets, message boxes, menus) the
// way a user would, from a thread timer that the modal loop itself dispatches. Steps run in
// order; a step answers true when it has done its work, false to be asked again on the next
// tick. A driver that has not finished after its time limit, or whose steps are done while the
// modal window they worked on is still open after it, fails the test and cancels the modal
// windows one by one, so no test can hang.
#pragma once

#include "framework/String.h"

#include <functional>
#include <vector>

class CModalDriver {
public:
    using Step = std::function<bool()>;

    // The limit only matters when a step never finishes: it is long enough for a sheet at a high
    // DPI to open on a machine loaded by parallel builds (seen taking 11 s).
    explicit CModalDriver(DWORD limitMs = 30000);
    ~CModalDriver();
    CModalDriver(const CModalDriver&) = delete;
    CModalDriver& operator=(const CModalDriver&) = delete;

    CModalDriver& Then(Step step);
    // A dialog without an owner is not told from the other windows of the thread as a modal one:
    // a step that finds it names it here, so that the driver can cancel it when time runs out.
    void Watch(HWND dialog) { m_hWatched = dialog; }
    bool Finished() const { return m_next >= m_steps.size(); }
    bool TimedOut() const { return m_timedOut; }

private:
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR id, DWORD);
    void Tick();
    void Overdue();
    static HWND FindInnermostModal();
    static bool StillOpen(HWND hWnd);

    std::vector<Step> m_steps;
    size_t m_next = 0;
    UINT_PTR m_timer = 0;
    ULONGLONG m_deadline;
    bool m_timedOut = false;
    bool m_inStep = false;
    HWND m_hWatched = nullptr; // the modal window the last step worked on
};

// Finds a visible top-level window of this thread with the given class and caption
// (either may be null to match any).
HWND FindThreadWindow(const wchar_t* className, const wchar_t* caption);
// The text of a message box's message (its static control 0xFFFF).
CString MessageBoxText(HWND box);
CString WindowText(HWND hWnd);
