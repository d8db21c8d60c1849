// CWnd: a window handle with its object. One window procedure serves every window the program
// owns; it finds the object in the handle map and hands each message to WindowProc, which
// offers it to OnWndMsg (a flat switch in each derived class) and otherwise to the default
// processing. Controls' notifications are offered to the control's own object first
// (OnChildNotify) before the parent handles them.
#pragma once

#include "framework/Object.h"
#include "framework/Rect.h"
#include "framework/String.h"

class CDC;
class CMenu;

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object of a window handle: the permanent one if the program made or subclassed it,
    // otherwise a borrowed wrapper kept for that handle.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    // How many borrowed wrappers are kept now.
    static size_t BorrowedCount();

    BOOL Attach(HWND hWnd);
    HWND Detach();
    // Binds the object to an existing window (a template control, say) and takes over its
    // messages; PreSubclassWindow runs once the object is bound, before its procedure takes over.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // Creates a window of the program's own class (className null) or of a system class; the
    // object receives its messages either way.
    BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                  int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                  void* param = nullptr);
    virtual BOOL DestroyWindow();
    // Last look at the creation parameters before CreateEx makes the window.
    virtual BOOL PreCreateWindow(CREATESTRUCTW& cs);
    // The object has just been bound to its window (created or subclassed), before it handles
    // any message of it; classes hook their parts here.
    virtual void PreSubclassWindow() {}

    // Message handling.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Hands a message to the PreTranslateMessage of each window from its target up to the
    // top-level window, as the modal loops do; TRUE when one of them took it.
    static BOOL WalkPreTranslate(MSG* pMsg);
    virtual void PostNcDestroy() {}
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Default handlers, for derived classes to fall back on.
    void OnTimer(UINT_PTR id);
    void OnPaint();
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    void OnSysCommand(UINT id, LPARAM lParam);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT ctlType);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Thin forwards to the window functions of the same names.
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    void SetWindowText(const wchar_t* text);
    CString GetWindowText() const;
    void GetWindowText(CString& text) const { text = GetWindowText(); }
    int GetWindowTextLength() const;
    void SetDlgItemText(int id, const wchar_t* text);
    CString GetDlgItemText(int id) const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    BOOL IsWindow() const;
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void UpdateWindow();
    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;
    void ClientToScreen(POINT* point) const;
    void ClientToScreen(RECT* rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);
    void SetFont(HFONT font, BOOL redraw = TRUE);
    HFONT GetFont() const;
    HICON SetIcon(HICON icon, BOOL big);
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    CWnd* SetFocus();
    CMenu* GetSystemMenu(BOOL revert) const;
    CMenu* GetMenu() const;

protected:
    WNDPROC m_pfnSuper = nullptr; // the procedure this object's window had before ours

    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT AfxCallWndProc(CWnd*, UINT, WPARAM, LPARAM);
    void OnNcDestroyed();
    // Offers a notification from a control to that control's object.
    BOOL ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
};

// The window procedure of every window whose object the program owns.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Calls a window's WindowProc without letting an exception leave the callback.
LRESULT AfxCallWndProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam);
