// Helpers of the tray tests: recorders for the calls whose effect cannot be read back, a
// window that keeps the commands it is sent, and a watcher that looks at a popup menu while
// it is open and then closes it, so that no test can hang in the menu's loop.
#pragma once

#include "tray/ShellMessageFilter.h"
#include "tray/SystemTray.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

// Records every call that would reach the shell and answers with the queued results (TRUE
// once the queue is empty). Puts the previous function back when it goes.
class ShellRecorder {
public:
    struct Call {
        DWORD message;
        NOTIFYICONDATAW data;
    };

    ShellRecorder() : m_previous(CSystemTray::s_pfnShellNotifyIcon) {
        s_active = this;
        CSystemTray::s_pfnShellNotifyIcon = &ShellRecorder::Record;
    }
    ~ShellRecorder() {
        CSystemTray::s_pfnShellNotifyIcon = m_previous;
        s_active = nullptr;
    }
    ShellRecorder(const ShellRecorder&) = delete;
    ShellRecorder& operator=(const ShellRecorder&) = delete;

    std::vector<Call> calls;
    std::deque<BOOL> results;

    std::vector<DWORD> Messages() const {
        std::vector<DWORD> messages;
        for (const Call& call : calls)
            messages.push_back(call.message);
        return messages;
    }
    std::vector<UINT> Flags() const {
        std::vector<UINT> flags;
        for (const Call& call : calls)
            flags.push_back(call.data.uFlags);
        return flags;
    }

private:
    static BOOL WINAPI Record(DWORD message, NOTIFYICONDATAW* data) {
        ShellRecorder* self = s_active;
        self->calls.push_back({message, *data});
        if (self->results.empty())
            return TRUE;
        BOOL result = self->results.front();
        self->results.pop_front();
        return result;
    }

    static inline ShellRecorder* s_active = nullptr;
    CSystemTray::ShellNotifyIconFunction m_previous;
};

// Records the windows and messages the filter is asked to let through.
class FilterRecorder {
public:
    FilterRecorder() : m_previous(CShellMessageFilter::s_pfnAllow) {
        s_active = this;
        CShellMessageFilter::s_pfnAllow = &FilterRecorder::Record;
    }
    ~FilterRecorder() {
        CShellMessageFilter::s_pfnAllow = m_previous;
        s_active = nullptr;
    }
    FilterRecorder(const FilterRecorder&) = delete;
    FilterRecorder& operator=(const FilterRecorder&) = delete;

    std::vector<std::pair<HWND, UINT>> allowed;

private:
    static void Record(HWND window, UINT message) {
        s_active->allowed.emplace_back(window, message);
    }

    static inline FilterRecorder* s_active = nullptr;
    CShellMessageFilter::AllowFunction m_previous;
};

// Records the caption animations that would be drawn.
class AnimationRecorder {
public:
    struct Call {
        HWND hWnd;
        int animation;
        RECT from;
        RECT to;
    };

    AnimationRecorder() : m_previous(CSystemTray::s_pfnDrawAnimatedRects) {
        s_active = this;
        CSystemTray::s_pfnDrawAnimatedRects = &AnimationRecorder::Record;
    }
    ~AnimationRecorder() {
        CSystemTray::s_pfnDrawAnimatedRects = m_previous;
        s_active = nullptr;
    }
    AnimationRecorder(const AnimationRecorder&) = delete;
    AnimationRecorder& operator=(const AnimationRecorder&) = delete;

    std::vector<Call> calls;

private:
    static BOOL WINAPI Record(HWND hWnd, int animation, const RECT* from, const RECT* to) {
        s_active->calls.push_back({hWnd, animation, *from, *to});
        return TRUE;
    }

    static inline AnimationRecorder* s_active = nullptr;
    CSystemTray::DrawAnimatedRectsFunction m_previous;
};

// A top-level window that keeps the commands, menu openings, null messages and application
// messages (the icon's callback passed on) it gets. It stays hidden: hiding a shown window costs
// two seconds on the test display.
class TargetWindow : public CWnd {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    BOOL Create(const wchar_t* title = L"Tray target") {
        return CreateEx(0, nullptr, title, WS_POPUP, 200, 200, 240, 120, nullptr, nullptr);
    }

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        if (message == WM_COMMAND || message == WM_NULL || message == WM_INITMENUPOPUP ||
            (message >= WM_APP && message < 0xC000))
            messages.push_back({message, wParam, lParam});
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }

    std::vector<UINT> Commands() const {
        std::vector<UINT> commands;
        for (const Message& m : messages)
            if (m.message == WM_COMMAND)
                commands.push_back(LOWORD(m.wParam));
        return commands;
    }
    // The icon's callback messages passed on to this window.
    std::vector<Message> Callbacks(UINT callbackMessage) const {
        std::vector<Message> callbacks;
        for (const Message& m : messages)
            if (m.message == callbackMessage)
                callbacks.push_back(m);
        return callbacks;
    }
    int Count(UINT message) const {
        int count = 0;
        for (const Message& m : messages)
            count += m.message == message;
        return count;
    }

    std::vector<Message> messages;
};

// While alive, looks every 30 ms for an open popup menu. The first time one is shown it
// records what the user would see and then either closes it or sends it the given keys. After
// about three seconds it closes any menu still open, whatever happened.
class PopupMenuWatcher {
public:
    struct Seen {
        bool shown = false;
        HMENU menu = nullptr;
        RECT rect{};
        UINT defaultItem = static_cast<UINT>(-1);
        std::vector<UINT> ids;
    };

    explicit PopupMenuWatcher(std::vector<WPARAM> keys = {}) : m_keys(std::move(keys)) {
        s_active = this;
        m_timer = ::SetTimer(nullptr, 0, 30, &PopupMenuWatcher::OnTick);
    }
    ~PopupMenuWatcher() {
        ::KillTimer(nullptr, m_timer);
        s_active = nullptr;
    }
    PopupMenuWatcher(const PopupMenuWatcher&) = delete;
    PopupMenuWatcher& operator=(const PopupMenuWatcher&) = delete;

    Seen seen;

private:
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) {
        PopupMenuWatcher* self = s_active;
        if (!self)
            return;
        if (++self->m_ticks > 100) {
            ::EndMenu();
            return;
        }
        HWND popup = ::FindWindowW(L"#32768", nullptr);
        if (self->seen.shown || !popup || !::IsWindowVisible(popup))
            return;
        self->Record(popup);
        if (self->m_keys.empty()) {
            ::EndMenu();
            return;
        }
        for (WPARAM key : self->m_keys)
            ::PostMessageW(popup, WM_KEYDOWN, key, 0);
    }

    void Record(HWND popup) {
        seen.shown = true;
        ::GetWindowRect(popup, &seen.rect);
        seen.menu = reinterpret_cast<HMENU>(::SendMessageW(popup, MN_GETHMENU, 0, 0));
        seen.defaultItem = ::GetMenuDefaultItem(seen.menu, FALSE, 0);
        for (int i = 0; i < ::GetMenuItemCount(seen.menu); ++i)
            seen.ids.push_back(::GetMenuItemID(seen.menu, i));
    }

    static inline PopupMenuWatcher* s_active = nullptr;
    std::vector<WPARAM> m_keys;
    UINT_PTR m_timer = 0;
    int m_ticks = 0;
};

// Text of the given length whose characters differ along it, so a cut shows where it fell.
inline std::wstring TextOfLength(size_t length) {
    std::wstring text;
    for (size_t i = 0; i < length; ++i)
        text += static_cast<wchar_t>(L'a' + i % 26);
    return text;
}
