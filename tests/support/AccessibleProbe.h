// What an assistive tool learns about a window: its client object's name, role and state as
// the system's accessibility layer answers them, and the name-change events raised on this
// thread.
#pragma once

#include "framework/Afx.h"

#include <oleacc.h>

#include <string>
#include <vector>

struct AccessibleFacts {
    bool found = false; // the object could be had at all
    bool named = false; // it answered a name
    std::wstring name;
    long role = -1;
    long state = -1;
};

// Asks for the window's client object (AccessibleObjectFromWindow) and reads it.
AccessibleFacts AccessibleOf(HWND window);

// Records the name changes announced on this thread while it lives; the hook runs in context,
// so an event is seen the moment it is raised.
class CNameChangeRecorder {
public:
    struct Event {
        HWND window;
        LONG object;
        LONG child;
    };

    CNameChangeRecorder();
    ~CNameChangeRecorder();
    CNameChangeRecorder(const CNameChangeRecorder&) = delete;
    CNameChangeRecorder& operator=(const CNameChangeRecorder&) = delete;

    bool IsHooked() const { return m_hook != nullptr; }
    // The events about one window, in order.
    std::vector<Event> For(HWND window) const;

private:
    static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                                 DWORD, DWORD);

    HWINEVENTHOOK m_hook = nullptr;
    std::vector<Event> m_events;
    static CNameChangeRecorder* s_current;
};
