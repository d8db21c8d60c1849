/*
 * Binds window handles to CWnd objects and routes their messages. Windows the program creates or
 * subclasses are bound in a permanent map and receive every message through AfxWndProc. From there
 * a message passes through WindowProc, OnWndMsg, child reflection and command routing, and finally
 * default processing. Handles the program only talks to get owned wrappers in a borrowed map. A
 * window of the program's own class is bound at its first message through a per-thread pointer
 * that CreateEx sets, while windows of other classes are subclassed once created; WM_NCDESTROY
 * then unbinds the object, restores the old procedure and prunes dead borrowed wrappers.
 */
#include "framework/Wnd.h"

#include "framework/DC.h"
#include "framework/Menu.h"
#include "framework/WinApp.h"

#include <memory>
#include <unordered_map>

namespace {
// The objects of the windows the program made or subclassed, by handle.
std::unordered_map<HWND, CWnd*>& PermanentMap() {
    // A function-local static, so the map exists before the first window is bound, whatever order
    // globals are constructed in.
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

// Borrowed wrappers for windows the program only talks to; one per handle value. A new window
// rarely gets the value of one gone before, so the wrappers of windows that are gone are let go
// whenever a window of the program's own ends (see OnNcDestroyed).
std::unordered_map<HWND, std::unique_ptr<CWnd>>& BorrowedMap() {
    // The map owns each wrapper and erasing an entry frees it, so a pointer that FromHandle
    // returns for a borrowed window lasts only until the next pruning.
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

// The object whose window CreateEx is making; bound at the window's first message.
thread_local CWnd* t_pWndInit = nullptr;

const wchar_t kWindowClass[] = L"VantoraWindow";

// Registers the class once per process; a later call finds it through GetClassInfoExW and returns.
void RegisterWindowClass() {
    WNDCLASSEXW wc{sizeof(wc)};
    if (GetClassInfoExW(AfxGetInstanceHandle(), kWindowClass, &wc))
        return;
    wc = WNDCLASSEXW{sizeof(wc)};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // A system colour brush is given as the colour index plus one; this one paints the background
    // in the button face colour.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kWindowClass;
    RegisterClassExW(&wc);
}

// The WM_CTLCOLOR messages are consecutive, from the message-box one to the static one, so
// subtracting WM_CTLCOLORMSGBOX gives the CTLCOLOR_ type, 0 to 6.
bool IsCtlColorMessage(UINT message) {
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}
} // namespace

CWnd::~CWnd() {
    // A borrowed wrapper or a detached object leaves its window alone.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        // A window must not outlive its object: destroying it while it is still bound lets
        // the last messages reach this object rather than a freed one.
        DestroyWindow();
    }
}

// Returns the bound object when there is one. Otherwise it returns the borrowed wrapper for that
// handle, one per handle value, so two calls with the same handle give the same pointer. A null
// handle gives null.
CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!hWnd)
        return nullptr;
    if (CWnd* permanent = FromHandlePermanent(hWnd))
        return permanent;
    auto& borrowed = BorrowedMap()[hWnd];
    if (!borrowed)
        borrowed = std::make_unique<CWnd>();
    // Set on every call, which also fills in a wrapper that was just made.
    borrowed->m_hWnd = hWnd;
    return borrowed.get();
}

size_t CWnd::BorrowedCount() {
    return BorrowedMap().size();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    auto& map = PermanentMap();
    auto it = map.find(hWnd);
    return it == map.end() ? nullptr : it->second;
}

// Fails if the handle is null or this object already has a window. A handle already bound to
// another object is rebound to this one.
BOOL CWnd::Attach(HWND hWnd) {
    if (!hWnd || m_hWnd)
        return FALSE;
    m_hWnd = hWnd;
    PermanentMap()[hWnd] = this;
    return TRUE;
}

// Removes the map entry only while it still names this object, so a binding made after a rebind
// survives. The handle is cleared either way and returned.
HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (hWnd) {
        auto& map = PermanentMap();
        auto it = map.find(hWnd);
        if (it != map.end() && it->second == this)
            map.erase(it);
    }
    m_hWnd = nullptr;
    return hWnd;
}

// Binds before swapping the procedure, so the first message that reaches AfxWndProc finds this
// object. When the window already runs AfxWndProc the old procedure is not kept, so DefWindowProc
// never calls back into AfxWndProc.
BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    if (old != AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

// Fails when the parent is null or has no control with that id.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    HWND control = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
    return control ? SubclassWindow(control) : FALSE;
}

// Puts back the saved procedure, if one was replaced, and unbinds; the window itself stays.
HWND CWnd::UnsubclassWindow() {
    if (m_pfnSuper)
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// PreCreateWindow may change any field of cs, or return FALSE to stop creation.
BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menuOrId, void* param) {
    CREATESTRUCTW cs{};
    cs.lpCreateParams = param;
    cs.hInstance = AfxGetInstanceHandle();
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.cy = height;
    cs.cx = width;
    cs.y = y;
    cs.x = x;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    if (!PreCreateWindow(cs))
        return FALSE;
    // A null class means the program's own class, whose procedure is AfxWndProc. t_pWndInit lets
    // the window's first message bind this object, so the object also sees the messages sent
    // during creation. It is cleared afterwards in case creation failed before any message
    // arrived.
    if (!cs.lpszClass) {
        RegisterWindowClass();
        t_pWndInit = this;
        HWND hWnd = CreateWindowExW(cs.dwExStyle, kWindowClass, cs.lpszName,
                                    static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                    cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
        t_pWndInit = nullptr;
        return hWnd != nullptr;
    }
    // A window of any other class runs its own procedure through creation. The object is bound and
    // subclassed only once the window exists, so it does not see the creation messages.
    HWND hWnd = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    return hWnd ? SubclassWindow(hWnd) : FALSE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW&) {
    return TRUE;
}

// Normally WM_NCDESTROY has already run OnNcDestroyed through AfxCallWndProc and cleared m_hWnd,
// so the check below finds nothing left to do.
BOOL CWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    HWND hWnd = m_hWnd;
    BOOL result = ::DestroyWindow(hWnd);
    // A window of another thread or an already dying one: forget it all the same.
    if (m_hWnd == hWnd && !::IsWindow(hWnd))
        OnNcDestroyed();
    return result;
}

// The handlers get the first say, and anything OnWndMsg leaves goes to the saved procedure or the
// system default.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result))
        return result;
    return DefWindowProc(message, wParam, lParam);
}

// Returns TRUE with *pResult set when the message was handled here or by a child's OnChildNotify.
// FALSE sends the message on to DefWindowProc.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_COMMAND:
        if (OnCommand(wParam, lParam)) {
            *pResult = 0;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        return OnNotify(wParam, lParam, pResult);
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // For menus, the hwndItem field carries the menu handle.
        if (item->CtlType == ODT_MENU) {
            // Menu items are drawn by the object of the menu that holds them.
            CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(item->hwndItem));
            if (!menu)
                return FALSE;
            menu->DrawItem(item);
            *pResult = TRUE;
            return TRUE;
        }
        // An owner-drawn control is drawn by its own bound object, and the result is TRUE to
        // report the item as drawn.
        if (ReflectToChild(item->hwndItem, message, wParam, lParam, pResult)) {
            *pResult = TRUE;
            return TRUE;
        }
        return FALSE;
    }
    case WM_MEASUREITEM: {
        // The measure structure names the control only by its id, so the child is looked up by
        // that id. Menu items are not measured here.
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_MENU &&
            ReflectToChild(::GetDlgItem(m_hWnd, static_cast<int>(item->CtlID)), message, wParam,
                           lParam, pResult)) {
            *pResult = TRUE;
            return TRUE;
        }
        return FALSE;
    }
    default:
        break;
    }
    if (IsCtlColorMessage(message)) {
        // A bound child answers first. Otherwise this window's OnCtlColor picks the brush, and the
        // message always counts as handled.
        if (ReflectToChild(reinterpret_cast<HWND>(lParam), message, wParam, lParam, pResult))
            return TRUE;
        // The type passed is the message minus WM_CTLCOLORMSGBOX, so WM_CTLCOLORSTATIC gives 6.
        CDC dc(reinterpret_cast<HDC>(wParam));
        *pResult = reinterpret_cast<LRESULT>(OnCtlColor(
            &dc, FromHandle(reinterpret_cast<HWND>(lParam)), message - WM_CTLCOLORMSGBOX));
        return TRUE;
    }
    return FALSE;
}

// Only bound objects receive reflected messages. Refusing this window's own handle keeps a message
// from coming back to its sender.
BOOL CWnd::ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT* pResult) {
    if (!child || child == m_hWnd)
        return FALSE;
    CWnd* object = FromHandlePermanent(child);
    return object ? object->OnChildNotify(message, wParam, lParam, pResult) : FALSE;
}

// Example: a button click arrives with the control's handle and BN_CLICKED. It goes first to the
// button's object, and if that does not take it, to OnCmdMsg with that code. A menu choice has no
// handle and goes as CN_COMMAND.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    int code = HIWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    if (control) {
        LRESULT ignored = 0;
        if (ReflectToChild(control, WM_COMMAND, wParam, lParam, &ignored))
            return TRUE;
        // Menus and accelerators send codes 0 and 1; controls their notifications.
    } else {
        code = CN_COMMAND;
    }
    if (OnCmdMsg(id, code, nullptr, nullptr))
        return TRUE;
    // A command no window took goes to the application object (Exit lives there).
    if (code == CN_COMMAND && !(GetStyle() & WS_CHILD)) {
        if (CWinApp* app = AfxGetApp())
            return app->OnCmdMsg(id, code, nullptr, nullptr);
    }
    return FALSE;
}

// A notification is only reflected to the control that sent it. Anything the control does not take
// goes to DefWindowProc.
BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (ReflectToChild(header->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    return FALSE;
}

// By default a reflected message is not handled, so the parent carries on with its own handling.
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

// Offers the message to each bound object from the target window up through its parents, stopping
// after the first window without WS_CHILD. The first object that returns TRUE ends the walk.
// Example: a key for an edit control in a dialog goes to the edit's object, then to the dialog's,
// and no further.
BOOL CWnd::WalkPreTranslate(MSG* pMsg) {
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        if (CWnd* wnd = FromHandlePermanent(hWnd)) {
            if (wnd->PreTranslateMessage(pMsg))
                return TRUE;
        }
        if (!(::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

// Calls the procedure that subclassing replaced, or the system default for a window of the
// program's own class.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper)
        return CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// These default handlers rebuild the message's parameters and pass it to DefWindowProc, so an
// override can call them to keep the default behaviour.
void CWnd::OnTimer(UINT_PTR id) {
    DefWindowProc(WM_TIMER, id, 0);
}

void CWnd::OnPaint() {
    DefWindowProc(WM_PAINT, 0, 0);
}

void CWnd::OnClose() {
    DefWindowProc(WM_CLOSE, 0, 0);
}

void CWnd::OnSize(UINT type, int cx, int cy) {
    // MAKELPARAM keeps 16 bits of each size, as WM_SIZE carries them.
    DefWindowProc(WM_SIZE, type, MAKELPARAM(cx, cy));
}

void CWnd::OnSysCommand(UINT id, LPARAM lParam) {
    DefWindowProc(WM_SYSCOMMAND, id, lParam);
}

// Adds the type back to WM_CTLCOLORMSGBOX to rebuild the original message.
HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT ctlType) {
    return reinterpret_cast<HBRUSH>(DefWindowProc(WM_CTLCOLORMSGBOX + ctlType,
                                                  reinterpret_cast<WPARAM>(pDC->m_hDC),
                                                  reinterpret_cast<LPARAM>(pWnd->GetSafeHwnd())));
}

// Runs after the window has received WM_NCDESTROY, or when DestroyWindow finds the window already
// gone.
void CWnd::OnNcDestroyed() {
    HWND hWnd = m_hWnd;
    // The old procedure is put back only on a window that still exists.
    if (m_pfnSuper && ::IsWindow(hWnd))
        SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    // Its controls and the tooltips of its buttons are gone by now, and so are their wrappers'
    // windows: a program that opens and closes windows all day would otherwise keep one wrapper
    // for each of them.
    std::erase_if(BorrowedMap(), [hWnd](const auto& borrowed) {
        // Drops the wrapper of this handle and the wrapper of every handle that is no longer a
        // window.
        return borrowed.first == hWnd || !::IsWindow(borrowed.first);
    });
    // Called last, after this object's binding and the wrappers are cleared; nothing of the object
    // is used after it.
    PostNcDestroy();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

CWnd* CWnd::GetDlgItem(int id) const {
    return FromHandle(::GetDlgItem(m_hWnd, id));
}
int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}
CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}
void CWnd::SetWindowText(const wchar_t* text) {
    ::SetWindowTextW(m_hWnd, text);
}

// GetBuffer makes room for the length plus a terminator, and ReleaseBuffer then cuts at the
// terminator. Example: "OK" has length 2, the buffer holds 3, and the text ends as 2 characters.
// An empty title returns an empty string without the call.
CString CWnd::GetWindowText() const {
    CString text;
    int length = GetWindowTextLength();
    if (length > 0) {
        ::GetWindowTextW(m_hWnd, text.GetBuffer(length + 1), length + 1);
        text.ReleaseBuffer();
    }
    return text;
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthW(m_hWnd);
}

void CWnd::SetDlgItemText(int id, const wchar_t* text) {
    ::SetDlgItemTextW(m_hWnd, id, text);
}

// A missing item gives an empty string. A found item goes through FromHandle and may add a
// borrowed wrapper.
CString CWnd::GetDlgItemText(int id) const {
    HWND item = ::GetDlgItem(m_hWnd, id);
    return item ? FromHandle(item)->GetWindowText() : CString();
}

BOOL CWnd::ShowWindow(int command) {
    return ::ShowWindow(m_hWnd, command);
}
BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}
BOOL CWnd::EnableWindow(BOOL enable) {
    return ::EnableWindow(m_hWnd, enable);
}
BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}
BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}
// Checks for a null handle before asking the system.
BOOL CWnd::IsWindow() const {
    return m_hWnd && ::IsWindow(m_hWnd);
}
void CWnd::Invalidate(BOOL erase) {
    ::InvalidateRect(m_hWnd, nullptr, erase);
}
void CWnd::InvalidateRect(const RECT* rect, BOOL erase) {
    ::InvalidateRect(m_hWnd, rect, erase);
}
void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}
void CWnd::GetClientRect(RECT* rect) const {
    ::GetClientRect(m_hWnd, rect);
}
void CWnd::GetWindowRect(RECT* rect) const {
    ::GetWindowRect(m_hWnd, rect);
}
void CWnd::ScreenToClient(POINT* point) const {
    ::ScreenToClient(m_hWnd, point);
}

// Treats the RECT as two POINTs, top-left and bottom-right, and maps both at once.
void CWnd::ScreenToClient(RECT* rect) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::ClientToScreen(POINT* point) const {
    ::ClientToScreen(m_hWnd, point);
}

void CWnd::ClientToScreen(RECT* rect) const {
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

// Example: the rect 10,20 to 110,70 moves the window to 10,20 with a size of 100 by 50.
void CWnd::MoveWindow(const RECT* rect, BOOL repaint) {
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) {
    return ::SetTimer(m_hWnd, id, elapse, proc);
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    return ::KillTimer(m_hWnd, id);
}

void CWnd::SetFont(HFONT font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

HFONT CWnd::GetFont() const {
    return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
}

HICON CWnd::SetIcon(HICON icon, BOOL big) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
}

// Returns FALSE without writing when the style would not change. Otherwise it writes the style
// and, only if flags are given, calls SetWindowPos to apply them without moving, sizing or
// reordering. Example: removing WS_BORDER from a window without it returns FALSE.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    DWORD style = GetStyle();
    DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    if (flags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

// Returns the window that had the focus before, as a bound object or a borrowed wrapper, or null.
CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const {
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert));
}

CMenu* CWnd::GetMenu() const {
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

// OnNcDestroyed runs after the WM_NCDESTROY handler, so the handler still finds its object bound.
LRESULT AfxCallWndProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        LRESULT result = pWnd->WindowProc(message, wParam, lParam);
        if (message == WM_NCDESTROY)
            pWnd->OnNcDestroyed();
        return result;
    } catch (...) {
        // Nothing may unwind through the system's callback; the message counts as handled.
        return 0;
    }
}

// The first message of a window that CreateEx made with the program's own class binds t_pWndInit.
// The pointer is cleared at once, so only that one window binds. A window with no object gets the
// system default.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd && t_pWndInit) {
        pWnd = t_pWndInit;
        t_pWndInit = nullptr;
        pWnd->Attach(hWnd);
        pWnd->PreSubclassWindow();
    }
    if (!pWnd)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    return AfxCallWndProc(pWnd, message, wParam, lParam);
}
