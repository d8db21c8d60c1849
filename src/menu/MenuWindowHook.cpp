/*
 * Catches this thread's popup menu windows as they are created and subclasses them so that the
 * active CMenuDrawStyle can paint their frame and background. A WH_CALLWNDPROC hook passes windows
 * receiving WM_CREATE or kMenuSizeMessage to SubclassMenuWindow. For class "#32768" it saves the
 * old window procedure in a window property, stores a MenuWindowRecord keyed by the window handle
 * and installs MenuWindowProc. That procedure routes erase, frame-paint, print and position
 * messages to the style, and it passes what it does not answer itself to the saved procedure.
 * Hiding, destroying, or moving and resizing a window at once unsubclasses it, which restores the
 * procedure and deletes the record.
 */
#include "menu/MenuWindowHook.h"

#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/SelectObject.h"
#include "menu/CustomDrawMenuIcons.h"
#include "menu/MenuBrushCache.h"
#include "menu/MenuDrawStyle.h"
#include "menu/MenuEnvironment.h"
#include "menu/MenuWindowRecord.h"

#include <memory>
#include <new>
#include <unordered_map>

namespace {
// The property holds the saved window procedure; its presence also keeps a window from being
// subclassed twice.
const wchar_t kOldProcProperty[] = L"OldMenuProc";
// The second message the hook reacts to besides WM_CREATE; windows caught through it are recorded
// with kRestoreVisible.
constexpr UINT kMenuSizeMessage = 0x1E2;

HHOOK s_hHook = nullptr;
HMENU s_hPendingPopup = nullptr;

// A function-local static is built on first call, so the map exists even when the construction of
// s_lifetime reaches it during static initialisation; each entry owns its record.
std::unordered_map<HWND, std::unique_ptr<MenuWindowRecord>>& WindowMap() {
    static std::unordered_map<HWND, std::unique_ptr<MenuWindowRecord>> map;
    return map;
}

WNDPROC SavedProc(HWND hWnd) {
    return reinterpret_cast<WNDPROC>(::GetPropW(hWnd, kOldProcProperty));
}

LRESULT PassOn(WNDPROC proc, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!proc)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    return ::CallWindowProcW(proc, hWnd, message, wParam, lParam);
}

LRESULT OnNcPaint(HWND hWnd, MenuWindowRecord* record, WNDPROC proc, WPARAM wParam, LPARAM lParam) {
    CMenuDrawStyle* style = CMenuDrawStyle::GetActiveStyle();
    // The custom frame is drawn only after WM_ERASEBKGND has marked it painted; until then, the
    // last branch captures the background.
    if (record->m_bFramePainted && style->HasCustomBorder()) {
        HDC dc = ::GetWindowDC(hWnd);
        CRect inner;
        bool done = false;
        LRESULT result = 0;
        // If either the border or the inner rectangle fails, the DC is released and the message
        // goes on unchanged.
        if (style->DrawBorder(hWnd, dc, FALSE) && style->GetInnerRect(hWnd, &inner)) {
            // The system paints only what lies inside our frame (the scroll arrows).
            inner.DeflateRect(1, 1);
            CRgn region;
            region.CreateRectRgnIndirect(&inner);
            result = PassOn(proc, hWnd, WM_NCPAINT, reinterpret_cast<WPARAM>(HRGN(region)), lParam);
            // The second border pass, with TRUE, follows the system's painting inside the frame.
            style->DrawBorder(hWnd, dc, TRUE);
            done = true;
        }
        ::ReleaseDC(hWnd, dc);
        if (done)
            return result;
    } else if (record->m_dwFlags & MenuWindowRecord::kPrinting) {
        return 0;
    } else {
        // The first frame paint comes before the window shows anything: keep what it covers.
        HDC dc = ::GetWindowDC(hWnd);
        style->CaptureBackground(hWnd, dc);
        ::ReleaseDC(hWnd, dc);
    }
    return PassOn(proc, hWnd, WM_NCPAINT, wParam, lParam);
}

// Menu animations print the window into a bitmap: print our frame with it.
LRESULT OnPrint(HWND hWnd, MenuWindowRecord* record, WNDPROC proc, WPARAM wParam, LPARAM lParam) {
    CMenuDrawStyle* style = CMenuDrawStyle::GetActiveStyle();
    // The flag keeps the frame paint and the frame-painted step of WM_ERASEBKGND out while
    // printing runs.
    record->m_dwFlags |= MenuWindowRecord::kPrinting;
    HDC target = reinterpret_cast<HDC>(wParam);
    CRect window;
    ::GetWindowRect(hWnd, &window);
    LRESULT result = 0;
    // Everything is composed in a window-sized bitmap: the border, then the system's non-client
    // print clipped inside the border, then the client area, each copied to the target DC.
    HDC memoryDC = ::CreateCompatibleDC(target);
    {
        CDC memory(memoryDC);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(target, window.Width(), window.Height());
        CSelectObject select(memory, bitmap);
        style->DrawBorder(hWnd, memory, FALSE);
        CRect inner;
        // Without an inner rectangle, nothing reaches the target and 0 is returned.
        if (style->GetInnerRect(hWnd, &inner)) {
            // Shifting by the window origin turns screen coordinates into bitmap coordinates:
            // inner (110, 210) on a window at (100, 200) becomes (10, 10) before the 1-pixel
            // inset.
            inner.OffsetRect(-window.left, -window.top);
            inner.DeflateRect(1, 1);
            memory.IntersectClipRect(inner.left, inner.top, inner.right, inner.bottom);
            // Without PRF_CLIENT the system prints only the non-client part; the client area is
            // drawn separately below.
            result = PassOn(proc, hWnd, WM_PRINT, reinterpret_cast<WPARAM>(memoryDC),
                            lParam & ~PRF_CLIENT);
            ::BitBlt(target, 0, 0, window.Width(), window.Height(), memory, 0, 0, SRCCOPY);
            memory.SelectClipRgn(nullptr);
            CRect client;
            ::GetClientRect(hWnd, &client);
            memory.IntersectClipRect(client.left, client.top, client.right, client.bottom);
            ::SendMessageW(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memoryDC), 0);
            ::SendMessageW(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memoryDC), lParam);
            POINT origin{0, 0};
            ::ClientToScreen(hWnd, &origin);
            ::BitBlt(target, origin.x - window.left, origin.y - window.top, client.Width() - 1,
                     client.Height(), memory, 0, 0, SRCCOPY);
        }
    }
    ::DeleteDC(memoryDC);
    // The record is looked up again, so the flag is cleared only on a window that still has one.
    if (MenuWindowRecord* still = FindMenuWindowRecord(hWnd))
        still->m_dwFlags &= ~MenuWindowRecord::kPrinting;
    return result;
}

LRESULT OnWindowPosChanged(HWND hWnd, MenuWindowRecord* record, const WINDOWPOS* pos) {
    // Changes that do not move the window are ignored.
    if (pos->flags & SWP_NOMOVE)
        return 0;
    CPoint at(pos->x, pos->y);
    // (0, 0) stands for no position yet, so a window at (0, 0) goes on looking unrecorded.
    if (record->m_ptPosition == CPoint(0, 0)) {
        record->m_ptPosition = at;
    } else if (at != record->m_ptPosition) {
        if (pos->flags & SWP_NOSIZE) {
            // Moved only: the shadow needs what lies under the new place.
            record->m_ptPosition = at;
            record->m_bmpBackground.DeleteObject();
        } else {
            // Moving and resizing together unsubclasses the window, which deletes this record, so
            // the record must not be used afterwards.
            UnsubclassMenuWindow(hWnd);
        }
    }
    return 0;
}

LRESULT HandleMenuMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The saved procedure is read first: unsubclassing during this message removes the property,
    // yet the message must still reach the procedure.
    WNDPROC proc = SavedProc(hWnd);
    MenuWindowRecord* record = FindMenuWindowRecord(hWnd);
    CMenuDrawStyle* style = CMenuDrawStyle::GetActiveStyle();
    if (!record || !style)
        return PassOn(proc, hWnd, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        if (!record->m_bCustomBorder)
            break;
        // The first erase outside printing marks the frame painted and forces a paint of the whole
        // frame (wParam 1).
        if (style->HasCustomBorder() && !(record->m_dwFlags & MenuWindowRecord::kPrinting) &&
            !record->m_bFramePainted) {
            record->m_bFramePainted = TRUE;
            ::SendMessageW(hWnd, WM_NCPAINT, 1, 0);
        }
        // Returning 1 tells the system that the background is erased; otherwise the saved
        // procedure erases it.
        if (style->EraseBackground(hWnd, reinterpret_cast<HDC>(wParam)))
            return 1;
        break;
    case WM_SHOWWINDOW:
        // Hiding ends the subclassing; the message itself still goes to the saved procedure.
        if (wParam == 0)
            UnsubclassMenuWindow(hWnd);
        break;
    case WM_NCDESTROY:
        UnsubclassMenuWindow(hWnd);
        break;
    case WM_WINDOWPOSCHANGING:
        // The style may change the proposed position and size before they are compared with the
        // recorded position.
        style->AdjustWindowPos(hWnd, reinterpret_cast<WINDOWPOS*>(lParam));
        OnWindowPosChanged(hWnd, record, reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(hWnd, record, reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_NCCALCSIZE:
        if (record->m_bCustomBorder)
            style->AdjustClientArea(hWnd, reinterpret_cast<RECT*>(lParam));
        break;
    case WM_NCPAINT:
        if (record->m_bCustomBorder)
            return OnNcPaint(hWnd, record, proc, wParam, lParam);
        break;
    case WM_PRINT:
        if (record->m_bCustomBorder && style->HasCustomBorder())
            return OnPrint(hWnd, record, proc, wParam, lParam);
        break;
    default:
        break;
    }
    return PassOn(proc, hWnd, message, wParam, lParam);
}

// Installs the hook for the program's user-interface thread before the application starts,
// and removes it at exit. Test programs link the same library and get the same framing.
struct MenuDrawingLifetime {
    MenuDrawingLifetime() { InitMenuDrawing(); }
    ~MenuDrawingLifetime() { ShutdownMenuDrawing(); }
    MenuDrawingLifetime(const MenuDrawingLifetime&) = delete;
    MenuDrawingLifetime& operator=(const MenuDrawingLifetime&) = delete;
};
// Constructed during static initialisation; an exception from InitMenuDrawing here finds no
// handler and ends the program.
MenuDrawingLifetime s_lifetime;
} // namespace

void InitMenuDrawing() {
    // The environment and the style table are refreshed on every call; only the hook is installed
    // once.
    ReadMenuEnvironment();
    CMenuDrawStyle::CreateStyleTable();
    if (s_hHook)
        return;
    s_hHook =
        ::SetWindowsHookExW(WH_CALLWNDPROC, MenuCreationHook, nullptr, ::GetCurrentThreadId());
    if (!s_hHook) {
        ReportLastError();
        throw std::bad_alloc();
    }
}

void ShutdownMenuDrawing() {
    if (s_hHook) {
        // The handle is cleared even when unhooking fails, after the error has been reported.
        if (!::UnhookWindowsHookEx(s_hHook))
            ReportLastError();
        s_hHook = nullptr;
    }
    CMenuDrawStyle::DeleteStyleTable();
    CCustomDrawMenuIcons::DeleteStoreList();
    DeleteCachedBrushes();
}

BOOL IsMenuHookInstalled() {
    return s_hHook != nullptr;
}

LRESULT CALLBACK MenuCreationHook(int code, WPARAM wParam, LPARAM lParam) {
    // Only HC_ACTION calls carry a message; every call goes on to the next hook.
    if (code == HC_ACTION) {
        auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (message->message == WM_CREATE || message->message == kMenuSizeMessage) {
            // Exceptions stop here, so none crosses the system's hook callback.
            try {
                SubclassMenuWindow(message->hwnd, message->message == kMenuSizeMessage);
            } catch (...) {
                // Leave the window to the system's drawing.
            }
        }
    }
    return ::CallNextHookEx(s_hHook, code, wParam, lParam);
}

BOOL SubclassMenuWindow(HWND hWnd, BOOL visible) {
    wchar_t className[20] = {};
    int length = ::GetClassNameW(hWnd, className, 20);
    // GetClassNameW returns the number of characters copied; only the exact six-character class
    // name qualifies.
    if (length != 6 || lstrcmpW(className, L"#32768") != 0)
        return FALSE;
    CMenuDrawStyle* style = CMenuDrawStyle::GetActiveStyle();
    MenuWindowRecord* existing = FindMenuWindowRecord(hWnd);
    auto proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    // A new record is made only for a window that has none, has a procedure and does not carry the
    // property yet.
    if (!existing && proc && !::GetPropW(hWnd, kOldProcProperty)) {
        if (!::SetPropW(hWnd, kOldProcProperty, reinterpret_cast<HANDLE>(proc)))
            ReportLastError();
        // The property is read back, and subclassing is abandoned unless it holds exactly the
        // procedure.
        if (SavedProc(hWnd) != proc)
            return FALSE;
        ::GlobalAddAtomW(kOldProcProperty);
        auto record = std::make_unique<MenuWindowRecord>();
        record->m_dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_STYLE));
        record->m_dwExStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_EXSTYLE));
        record->m_dwFlags = visible ? MenuWindowRecord::kRestoreVisible : 0;
        // The pending popup goes to this window and is cleared, so only one window takes it.
        record->m_hMenu = s_hPendingPopup;
        s_hPendingPopup = nullptr;
        // The record is in the map before the procedure is replaced, so MenuWindowProc finds it
        // from the first message on.
        WindowMap()[hWnd] = std::move(record);
        ::SetLastError(0);
        if (!::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MenuWindowProc)))
            ReportLastError();
        if (style)
            style->OnSubclassed(hWnd);
        return TRUE;
    }
    // A window caught again with a popup pending takes that popup and gets its custom border back;
    // FALSE still reports that no new subclassing happened.
    if (existing && s_hPendingPopup) {
        existing->m_hMenu = s_hPendingPopup;
        existing->m_bCustomBorder = TRUE;
        s_hPendingPopup = nullptr;
        if (style)
            style->OnSubclassed(hWnd);
    }
    return FALSE;
}

void UnsubclassMenuWindow(HWND hWnd) {
    WNDPROC proc = SavedProc(hWnd);
    // The procedure is restored only when one was saved; the record is removed either way.
    if (proc) {
        ::SetLastError(0);
        if (!::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)))
            ReportLastError();
        ::RemovePropW(hWnd, kOldProcProperty);
        ::GlobalDeleteAtom(::GlobalFindAtomW(kOldProcProperty));
    }
    auto& map = WindowMap();
    auto it = map.find(hWnd);
    if (it == map.end())
        return;
    // The style is told before the record is erased.
    if (CMenuDrawStyle* style = CMenuDrawStyle::GetActiveStyle())
        style->OnUnsubclassed(hWnd);
    // The record (and its background capture) goes with the map entry.
    map.erase(hWnd);
}

LRESULT CALLBACK MenuWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        // On any exception the message still reaches the saved procedure.
        return HandleMenuMessage(hWnd, message, wParam, lParam);
    } catch (...) {
        return PassOn(SavedProc(hWnd), hWnd, message, wParam, lParam);
    }
}

MenuWindowRecord* FindMenuWindowRecord(HWND hWnd) {
    auto& map = WindowMap();
    auto it = map.find(hWnd);
    return it == map.end() ? nullptr : it->second.get();
}

int GetMenuWindowCount() {
    return static_cast<int>(WindowMap().size());
}

void SetPendingPopup(HMENU menu) {
    // Overwrites any popup not taken yet; the next window caught takes it.
    s_hPendingPopup = menu;
}

HMENU GetPendingPopup() {
    return s_hPendingPopup;
}
