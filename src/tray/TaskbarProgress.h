// CTaskbarProgress: the countdown's progress on the main window's taskbar button. The shell
// offers the button's interface only once it has made the button, and makes the button anew
// when the taskbar restarts; until then, and on systems without the interface, the progress is
// only remembered and nothing else happens.
#pragma once

#include "framework/Afx.h"

#include <shobjidl.h>

#include <memory>

class CTaskbarProgress {
public:
    // The shell's interface goes through this, since what the button shows cannot be read
    // back: tests put a recorder here. It answers null where the interface cannot be made.
    using CreateTaskbarListFunction = ITaskbarList3* (*)();
    static CreateTaskbarListFunction s_pfnCreateTaskbarList;
    static ITaskbarList3* CreateTaskbarList();

    // Sent by the shell to a top-level window once it has made the window's taskbar button.
    static const UINT s_nButtonCreatedMsg;

    // Lets the shell's message through to the window, which may run with more rights than the
    // shell.
    static void AcceptButtonCreated(HWND window);

    // The window's taskbar button exists (again): a fresh interface, told what to show.
    void OnButtonCreated(HWND window);

    // No progress; the next countdown runs over totalSeconds.
    void Clear(long long totalSeconds);
    // Counting down, remainingSeconds shown in the readout.
    void ShowCounting(long long remainingSeconds);
    // Stopped where it was: the same value, paused. Only a countdown can be paused.
    void ShowPaused();
    // The alert repeats until Stop: the whole range, in the error colour.
    void ShowAlerting();

    bool HasTaskbarList() const { return m_taskbarList != nullptr; }
    // What the button is to show, whether or not the shell has a button to show it on.
    TBPFLAG GetState() const { return m_wanted.state; }

private:
    struct Progress {
        TBPFLAG state;
        ULONGLONG completed;
        ULONGLONG total;
        bool operator==(const Progress&) const = default;
    };
    struct ComRelease {
        void operator()(IUnknown* object) const { object->Release(); }
    };

    void Want(TBPFLAG state, ULONGLONG completed);
    // Tells the shell only what differs from what the button already shows.
    void Apply();

    std::unique_ptr<ITaskbarList3, ComRelease> m_taskbarList;
    HWND m_hWnd = nullptr;
    ULONGLONG m_totalSeconds = 0;
    Progress m_wanted{TBPF_NOPROGRESS, 0, 1};
    Progress m_shown{TBPF_NOPROGRESS, 0, 1};
};
