/*
 * Keeps two maps from menu handle to object. Permanent entries point at objects that attached a
 * menu and own it. Borrowed entries are wrappers that FromHandle makes for other handles; the map
 * owns them, and they never destroy their menu. Attach moves a handle from the borrowed map to the
 * permanent one, and only the attached object destroys the menu. TrackPopupMenu publishes the
 * tracked menu and its owner in file-level state for as long as the call runs.
 */
#include "framework/Menu.h"

#include "framework/WinApp.h"

#include <memory>
#include <unordered_map>

namespace {
std::unordered_map<HMENU, CMenu*>& PermanentMenus() {
    static std::unordered_map<HMENU, CMenu*> map;
    return map;
}

// The popup that TrackPopupMenu is showing, and its owner window.
HMENU s_hTrackingMenu = nullptr;
HWND s_hTrackingWindow = nullptr;

std::unordered_map<HMENU, std::unique_ptr<CMenu>>& BorrowedMenus() {
    static std::unordered_map<HMENU, std::unique_ptr<CMenu>> map;
    return map;
}
} // namespace

CMenu::~CMenu() {
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (!hMenu)
        return nullptr;
    if (CMenu* permanent = FromHandlePermanent(hMenu))
        return permanent;
    // One wrapper per handle, made on first request and reused after that; the pointer stays valid
    // until some object attaches that handle.
    auto& borrowed = BorrowedMenus()[hMenu];
    if (!borrowed)
        borrowed = std::make_unique<CMenu>();
    // Set on every call, because DestroyMenu on a borrowed wrapper clears its handle.
    borrowed->m_hMenu = hMenu;
    return borrowed.get();
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu) {
    auto& map = PermanentMenus();
    auto it = map.find(hMenu);
    return it == map.end() ? nullptr : it->second;
}

BOOL CMenu::Attach(HMENU hMenu) {
    if (!hMenu || m_hMenu)
        return FALSE;
    m_hMenu = hMenu;
    // Registering first matters: erasing the borrowed wrapper runs its destructor. Its DestroyMenu
    // then finds another object as owner, so it only forgets the handle.
    PermanentMenus()[hMenu] = this;
    BorrowedMenus().erase(hMenu);
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU hMenu = m_hMenu;
    if (hMenu) {
        auto& map = PermanentMenus();
        auto it = map.find(hMenu);
        if (it != map.end() && it->second == this)
            map.erase(it);
    }
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::LoadMenu(UINT id) {
    // A failed load hands Attach a null handle, so it returns FALSE.
    return Attach(::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)));
}

BOOL CMenu::CreatePopupMenu() {
    return Attach(::CreatePopupMenu());
}

// Borrowed wrappers never own their menu: only an attached object destroys it.
BOOL CMenu::DestroyMenu() {
    // Any object that is not the handle's registered owner just forgets the handle.
    if (!m_hMenu || FromHandlePermanent(m_hMenu) != this) {
        m_hMenu = nullptr;
        return FALSE;
    }
    return ::DestroyMenu(Detach());
}

CMenu* CMenu::GetSubMenu(int position) const {
    return FromHandle(::GetSubMenu(m_hMenu, position));
}

CString CMenu::GetMenuString(UINT id, UINT flags) const {
    CString text;
    int length = ::GetMenuStringW(m_hMenu, id, nullptr, 0, flags);
    if (length > 0) {
        ::GetMenuStringW(m_hMenu, id, text.GetBuffer(length + 1), length + 1, flags);
        text.ReleaseBuffer();
    }
    return text;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, HWND owner, const RECT* rect) const {
    // Saved and restored around the call, so a popup tracked from inside another one leaves the
    // outer menu published again afterwards.
    HMENU previousMenu = s_hTrackingMenu;
    HWND previousWindow = s_hTrackingWindow;
    s_hTrackingMenu = m_hMenu;
    s_hTrackingWindow = owner;
    BOOL result = ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner, rect);
    s_hTrackingMenu = previousMenu;
    s_hTrackingWindow = previousWindow;
    return result;
}

HMENU CMenu::GetTrackingMenu() {
    return s_hTrackingMenu;
}

HWND CMenu::GetTrackingWindow() {
    return s_hTrackingWindow;
}
