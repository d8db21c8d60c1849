// CKeepAwake: asks the system not to go to sleep while the countdown needs the computer (the
// display may still turn off), and stops asking when it no longer does. The system's call goes
// through a replaceable function, since whether the request holds cannot be read back: tests put
// a recorder in its place.
#pragma once

#include "framework/Afx.h"

class CKeepAwake {
public:
    using SetExecutionStateFunction = EXECUTION_STATE(WINAPI*)(EXECUTION_STATE flags);

    CKeepAwake() = default;
    CKeepAwake(const CKeepAwake&) = delete;
    CKeepAwake& operator=(const CKeepAwake&) = delete;
    // A request still held when the window goes is given back with it.
    ~CKeepAwake() { Want(false); }

    // Holds or gives back the request; the system is asked only when that changes.
    void Want(bool awake);
    bool IsHeld() const { return m_bHeld; }

    // The system's SetThreadExecutionState unless a test has put its recorder here.
    static SetExecutionStateFunction s_pfnSetThreadExecutionState;

private:
    bool m_bHeld = false;
};
