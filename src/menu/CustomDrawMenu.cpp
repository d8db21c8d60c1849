/*
 * Gives menus an owner-drawn look while keeping one record per item. Attaching or opening a menu
 * converts its items to owner-drawn and hands each record's address to the system as item data, so
 * measure and draw requests come back carrying the record. Submenu objects are owned by their
 * parent object and remember the parent's handle, which decides whether an item sits on the menu
 * bar. Measuring and drawing go through member pointers of the active draw style. Free functions
 * route WM_MEASUREITEM and menu characters to the right object, and count the popups open under a
 * bar so its selected item can be repainted.
 */
#include "menu/CustomDrawMenu.h"

#include "framework/Dpi.h"
#include "framework/GdiObject.h"
#include "framework/SelectObject.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"
#include "menu/CustomDrawMenuIcons.h"
#include "menu/FlatMenuItemPainter.h"
#include "menu/MenuDrawStyle.h"
#include "menu/MenuEnvironment.h"
#include "menu/MenuWindowHook.h"

#include <algorithm>

namespace {
// Bits of GetMenuState's popup result that hold the submenu's item count, not flags.
constexpr UINT kPopupCountBits = 0x200 | 0x800;
constexpr UINT kSystemCommandFirst = 0xF000;
constexpr UINT kSystemCommandLast = 0xF150;

// The low four bits are cleared before the range test, so an id of 0xF012 is tested as 0xF010.
bool IsSystemCommand(UINT id) {
    UINT command = id & 0xFFF0;
    return command >= kSystemCommandFirst && command <= kSystemCommandLast;
}

// Null for a null handle and for menus whose permanent object is not a CCustomDrawMenu, so callers
// treat plain menus as having no record.
CCustomDrawMenu* CustomMenuOf(HMENU menu) {
    return menu ? dynamic_cast<CCustomDrawMenu*>(CMenu::FromHandlePermanent(menu)) : nullptr;
}

// An item that opens a submenu reports the submenu handle as its item id; this turns the id back
// into that handle so IsMenu can test it.
HMENU AsMenu(UINT itemId) {
    return reinterpret_cast<HMENU>(static_cast<UINT_PTR>(itemId));
}

// Zero when the item cannot be read, which then matches only items whose data is also zero.
ULONG_PTR ItemDataAt(HMENU menu, int position) {
    MENUITEMINFOW info{sizeof(info)};
    info.fMask = MIIM_DATA;
    if (!::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info))
        return 0;
    return info.dwItemData;
}

// The menu object of the tree under menu whose item has the command and the item data.
CMenu* FindMeasuringMenu(HMENU menu, UINT itemId, ULONG_PTR itemData) {
    CMenu* object = CMenu::FromHandlePermanent(menu);
    // A menu with no permanent object ends the search for its whole subtree, since only such
    // objects can measure.
    if (!object)
        return nullptr;
    int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        // Submenus are searched depth first before the later items of this menu. Both the id and
        // the item data must match, because the same command can appear in several menus.
        if (HMENU sub = ::GetSubMenu(menu, position)) {
            if (CMenu* found = FindMeasuringMenu(sub, itemId, itemData))
                return found;
        } else if (::GetMenuItemID(menu, position) == itemId &&
                   ItemDataAt(menu, position) == itemData) {
            return object;
        }
    }
    return nullptr;
}

CSize MeasureText(const CString& text, BOOL bold) {
    LOGFONTW logFont{};
    GetMenuLogFont(&logFont);
    if (bold)
        logFont.lfWeight = FW_BOLD;
    // Each tab is measured as three 'n' characters, leaving a gap between the label and the
    // shortcut text after it.
    CString measured = text;
    measured.Replace(L"\t", L"nnn");
    HWND desktop = ::GetDesktopWindow();
    HDC dc = ::GetDC(desktop);
    SIZE extent{0, 0};
    {
        CFont font;
        font.CreateFontIndirect(&logFont);
        CSelectObject select(dc, font);
        ::GetTextExtentPoint32W(dc, measured, measured.GetLength(), &extent);
    }
    ::ReleaseDC(desktop, dc);
    return CSize(extent.cx, extent.cy);
}

// What the system's own menu shows for these commands, by the window's frame and state.
struct WindowCommandStates {
    explicit WindowCommandStates(HWND window) {
        auto style = static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE));
        bool minimized = (style & WS_MINIMIZE) != 0;
        // Restore is offered for a minimized or maximized window. Minimize is offered only when
        // the frame has the box and the window is not already minimized. Close is offered unless
        // the class has CS_NOCLOSE.
        restore = minimized || (style & WS_MAXIMIZE) != 0;
        minimize = (style & WS_MINIMIZEBOX) != 0 && !minimized;
        close = (::GetClassLongPtrW(window, GCL_STYLE) & CS_NOCLOSE) == 0;
    }
    bool restore;
    bool minimize;
    bool close;
};

void SetCommandEnabled(HMENU menu, UINT command, bool enabled) {
    ::EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}
} // namespace

// Record of a menu-bar item; DrawItem clears it once that item is drawn by a root menu without the
// hot-light state.
CCustomDrawMenuItemData* CCustomDrawMenu::s_pRedrawMarker = nullptr;

CCustomDrawMenu::CCustomDrawMenu(HMENU parentMenu) : m_hParentMenu(parentMenu) {}

int CCustomDrawMenu::Scale(int pixelsAt96) {
    return Dpi::ScaleTo(Dpi::ForWindow(nullptr), pixelsAt96);
}

CCustomDrawMenu::~CCustomDrawMenu() {
    // Owned submenu objects go first, then the records, then the menu handle.
    DestroyOwnerDrawnMenu();
}

BOOL CCustomDrawMenu::LoadOwnerDrawnMenu(UINT id) {
    return LoadOwnerDrawnMenu(MAKEINTRESOURCEW(id));
}

BOOL CCustomDrawMenu::LoadOwnerDrawnMenu(LPCWSTR name) {
    HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), name);
    // On failure the loaded handle is destroyed here, since no object took it over.
    if (AttachOwnerDrawnMenu(menu))
        return TRUE;
    if (menu)
        ::DestroyMenu(menu);
    return FALSE;
}

BOOL CCustomDrawMenu::AttachOwnerDrawnMenu(HMENU menu) {
    if (!::IsMenu(menu) || !Attach(menu))
        return FALSE;
    // The recursive call sets this to FALSE for each menu it attaches, so the caller marks each
    // child as a popup afterwards.
    m_bIsPopup = FALSE;
    int count = GetMenuItemCount();
    for (int position = 0; position < count; ++position) {
        HMENU sub = ::GetSubMenu(menu, position);
        if (!sub)
            continue;
        // Each child object is owned by m_SubMenus and remembers this menu's handle as its parent.
        // Children are attached before ConvertItems runs, so CustomMenuOf finds them when the
        // popup items are converted.
        auto object = std::make_unique<CCustomDrawMenu>(m_hMenu);
        CCustomDrawMenu* child = object.get();
        m_SubMenus.push_back(std::move(object));
        child->AttachOwnerDrawnMenu(sub);
        child->m_bIsPopup = TRUE;
    }
    ConvertItems();
    return TRUE;
}

void CCustomDrawMenu::DestroyOwnerDrawnMenu() {
    while (!m_SubMenus.empty())
        m_SubMenus.pop_back();
    m_Items.clear();
    DestroyMenu();
}

CCustomDrawMenuItemData* CCustomDrawMenu::GetRecord(int position) const {
    // Null for any position outside the record list, including the -1 from a failed FindCommand.
    if (position < 0 || position >= GetRecordCount())
        return nullptr;
    return m_Items[static_cast<size_t>(position)].get();
}

CCustomDrawMenu* CCustomDrawMenu::GetParentObject() const {
    return CustomMenuOf(m_hParentMenu);
}

std::unique_ptr<CCustomDrawMenuItemData> CCustomDrawMenu::TakeRecord(Records& old, UINT_PTR key) {
    for (auto& record : old) {
        // Takes the first record with the key that no earlier item has claimed, so duplicates each
        // get their own record; two separators (key 0) take two different old records.
        if (record && record->m_nKey == key && !record->m_bInUse) {
            record->m_bInUse = TRUE;
            // The record moves out of the old list, leaving a null there that later searches skip.
            return std::move(record);
        }
    }
    return nullptr;
}

BOOL CCustomDrawMenu::ModifyOwnerDrawn(int position, UINT flags, UINT_PTR id,
                                       CCustomDrawMenuItemData* record) {
    // With MF_OWNERDRAW the string argument carries the record pointer as the item's data, which
    // comes back in MEASUREITEMSTRUCT and DRAWITEMSTRUCT.
    if (ModifyMenu(static_cast<UINT>(position), flags, id, reinterpret_cast<LPCWSTR>(record)))
        return TRUE;
    ReportLastError();
    return FALSE;
}

std::unique_ptr<CCustomDrawMenuItemData>
CCustomDrawMenu::CreateRecord(int position, UINT flags, UINT_PTR id, const CString& text) {
    auto record = std::make_unique<CCustomDrawMenuItemData>(flags, id, text);
    record->m_bInUse = TRUE;
    // A popup's submenu object is re-pointed at this menu as its parent, so it can tell whether it
    // hangs from the bar.
    if (flags & MF_POPUP) {
        if (CCustomDrawMenu* sub = CustomMenuOf(reinterpret_cast<HMENU>(id)))
            sub->m_hParentMenu = m_hMenu;
    }
    // Without MF_OWNERDRAW the item keeps the system's drawing: its text is set, or no string for
    // a separator.
    if (flags & MF_OWNERDRAW) {
        ModifyOwnerDrawn(position, flags, id, record.get());
    } else if (!ModifyMenu(static_cast<UINT>(position), flags, id,
                           (flags & MF_SEPARATOR) ? nullptr : text.GetString())) {
        ReportLastError();
    }
    return record;
}

// Rebuilds m_Items in item order and makes items owner-drawn, leaving bitmap items to the system.
// Old records are reused by key (command id, submenu handle, or 0 for separators), so the
// addresses the system holds as item data stay the same for items that remain.
void CCustomDrawMenu::ConvertItems() {
    for (auto& record : m_Items)
        record->m_bInUse = FALSE;
    Records old = std::move(m_Items);
    Records fresh;
    for (int position = 0;; ++position) {
        // GetMenuState returns -1 for a position past the end, which ends the walk.
        UINT state = GetMenuState(static_cast<UINT>(position), MF_BYPOSITION);
        if (state == static_cast<UINT>(-1))
            break;
        std::unique_ptr<CCustomDrawMenuItemData> record;
        if (state & MF_BITMAP) {
            // Bitmap items keep the system's drawing.
            UINT id = GetMenuItemID(position);
            record = TakeRecord(old, id);
            if (!record)
                record = std::make_unique<CCustomDrawMenuItemData>(state, id, CString());
        } else if (state & MF_POPUP) {
            HMENU sub = ::GetSubMenu(m_hMenu, position);
            // A popup item's key is its submenu handle, so the record follows the submenu wherever
            // it moves.
            auto key = reinterpret_cast<UINT_PTR>(sub);
            record = TakeRecord(old, key);
            CString text = GetMenuString(static_cast<UINT>(position), MF_BYPOSITION);
            if (!record) {
                UINT flags = (state & ~kPopupCountBits) | MF_POPUP | MF_OWNERDRAW | MF_BYPOSITION;
                record = CreateRecord(position, flags, key, text);
            } else if (!text.IsEmpty()) {
                record->m_strText = text;
            }
            if (CCustomDrawMenu* child = CustomMenuOf(sub))
                child->m_hParentMenu = m_hMenu;
        } else if (state & MF_SEPARATOR) {
            UINT flags = state | MF_OWNERDRAW | MF_BYPOSITION;
            record = TakeRecord(old, 0);
            if (record) {
                record->m_nMenuFlags = flags;
                ModifyOwnerDrawn(position, flags, 0, record.get());
            } else {
                record = CreateRecord(position, flags, 0, CString());
            }
        } else {
            UINT flags = state | MF_OWNERDRAW | MF_BYPOSITION;
            UINT id = GetMenuItemID(position);
            CString text = GetMenuString(static_cast<UINT>(position), MF_BYPOSITION);
            record = TakeRecord(old, id);
            if (record) {
                record->m_nMenuFlags = flags;
                if (!text.IsEmpty())
                    record->m_strText = text;
                ModifyOwnerDrawn(position, flags, id, record.get());
            } else {
                record = CreateRecord(position, flags, id, text);
            }
        }
        fresh.push_back(std::move(record));
    }
    // Records whose items went away are deleted with the old list.
    m_Items = std::move(fresh);
}

// Depth first over submenus that have a CCustomDrawMenu object. Returns the first menu holding the
// command with its position there, or null with position -1.
CCustomDrawMenu* CCustomDrawMenu::FindCommand(UINT command, int& position) {
    int count = GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        if (CCustomDrawMenu* sub = CustomMenuOf(::GetSubMenu(m_hMenu, i))) {
            if (CCustomDrawMenu* found = sub->FindCommand(command, position))
                return found;
        } else if (GetMenuItemID(i) == command) {
            position = i;
            return this;
        }
    }
    position = -1;
    return nullptr;
}

// Like FindCommand, but gathers every occurrence in the same depth-first order instead of stopping
// at the first.
void CCustomDrawMenu::CollectCommand(UINT command,
                                     std::vector<std::pair<CCustomDrawMenu*, int>>& found) {
    int count = GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        if (CCustomDrawMenu* sub = CustomMenuOf(::GetSubMenu(m_hMenu, i)))
            sub->CollectCommand(command, found);
        else if (GetMenuItemID(i) == command)
            found.emplace_back(this, i);
    }
}

BOOL CCustomDrawMenu::GetItemText(UINT item, CString& text, UINT flags) {
    if (flags & MF_BYPOSITION) {
        CCustomDrawMenuItemData* record = GetRecord(static_cast<int>(item));
        if (!record)
            return FALSE;
        text = record->m_strText;
        return TRUE;
    }
    // By command, the text comes from the first occurrence FindCommand reaches.
    int position = -1;
    CCustomDrawMenu* menu = FindCommand(item, position);
    return menu ? menu->GetItemText(static_cast<UINT>(position), text, MF_BYPOSITION) : FALSE;
}

BOOL CCustomDrawMenu::ReplaceCommandId(UINT oldCommand, UINT newCommand) {
    int position = -1;
    CCustomDrawMenu* menu = FindCommand(oldCommand, position);
    CCustomDrawMenuItemData* record = menu ? menu->GetRecord(position) : nullptr;
    if (!record)
        return FALSE;
    // The record stays the item's data at the same address; only its key and the item's command id
    // change, so it is drawn under the new id.
    record->m_nKey = newCommand;
    return menu->ModifyMenu(static_cast<UINT>(position),
                            record->m_nMenuFlags | MF_OWNERDRAW | MF_BYPOSITION, newCommand,
                            reinterpret_cast<LPCWSTR>(record));
}

BOOL CCustomDrawMenu::UseToolbarIcons(UINT toolbarId, HINSTANCE instance) {
    LPCWSTR name = MAKEINTRESOURCEW(toolbarId);
    // Stores are shared by resource name and instance. One loaded here joins the shared list only
    // after its resource loads.
    CCustomDrawMenuIcons* store = CCustomDrawMenuIcons::FindStore(name, instance);
    if (!store) {
        CCustomDrawMenuIcons::StoreList();
        store = new CCustomDrawMenuIcons;
        store->m_crMask = m_crMask;
        if (!store->LoadToolbarResource(name, instance)) {
            delete store;
            return FALSE;
        }
        CCustomDrawMenuIcons::StoreList().push_back(store);
    }
    // Keep a reference while the items take theirs, so the store cannot go half-way.
    store->AddRef();
    // Walks the store's commands from last to first. The image index is three times the command's
    // index, so the command at index 2 gets image 6.
    for (size_t i = store->m_CommandIds.size(); i-- > 0;)
        SetCommandIcon(nullptr, store->m_CommandIds[i], store, 3 * static_cast<int>(i));
    store->Release();
    return TRUE;
}

BOOL CCustomDrawMenu::SetCommandIcon(LPCWSTR text, UINT command, CCustomDrawMenuIcons* store,
                                     int image) {
    std::vector<std::pair<CCustomDrawMenu*, int>> occurrences;
    CollectCommand(command, occurrences);
    if (occurrences.empty()) {
        // A command on no item still gets a record, kept by the root menu.
        m_Items.push_back(std::make_unique<CCustomDrawMenuItemData>(0, command, CString()));
        occurrences.emplace_back(this, -1);
    }
    BOOL ok = TRUE;
    CCustomDrawMenuItemData* last = nullptr;
    // A position of -1 marks the record just pushed for a command that is on no item.
    for (auto [menu, position] : occurrences) {
        CCustomDrawMenuItemData* record =
            position < 0 ? m_Items.back().get() : menu->GetRecord(position);
        if (!record) {
            ok = FALSE;
            continue;
        }
        // Text is rewritten only when a text is given and differs from the record's.
        bool rewrite = text && record->m_strText != text;
        if (rewrite)
            record->m_strText = text;
        record->SetIcons(store, image);
        if (store) {
            CSize size = store->GetImageSize();
            // The menu's icon column grows to the largest image set into it, which MeasureFlatItem
            // uses for item widths and heights.
            menu->m_nIconWidth = std::max(menu->m_nIconWidth, static_cast<int>(size.cx));
            menu->m_nIconHeight = std::max(menu->m_nIconHeight, static_cast<int>(size.cy));
        }
        record->m_nKey = command;
        record->m_nMenuFlags = (record->m_nMenuFlags & ~MF_BYPOSITION) | MF_OWNERDRAW;
        if (rewrite && position >= 0) {
            UINT flags = record->m_nMenuFlags;
            // The system keeps its own copy of the text (mnemonics, accessibility).
            if (!menu->ModifyMenu(static_cast<UINT>(position),
                                  (flags & ~MF_OWNERDRAW) | MF_BYPOSITION, command, text) ||
                !menu->ModifyMenu(static_cast<UINT>(position), flags | MF_BYPOSITION, command,
                                  reinterpret_cast<LPCWSTR>(record)))
                ok = FALSE;
        }
        last = record;
    }
    if (!last)
        return FALSE;
    // Works by command, so the system finds the item in this menu or its submenus. For a command
    // that is on no item this call fails and FALSE is returned.
    BOOL modified = ModifyMenu(command, last->m_nMenuFlags & ~MF_BYPOSITION, command,
                               reinterpret_cast<LPCWSTR>(last));
    return modified && ok;
}

// An item is a bar item only when it opens a submenu and the menu holding it is not a popup. A
// parent handle with no object behind it counts as the bar.
BOOL CCustomDrawMenu::IsMenuBarItem(UINT itemId) const {
    if (!::IsMenu(AsMenu(itemId)))
        return FALSE;
    if (!m_hParentMenu)
        return !m_bIsPopup;
    CCustomDrawMenu* parent = GetParentObject();
    return parent ? !parent->m_bIsPopup : TRUE;
}

void CCustomDrawMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
    BOOL bar = IsMenuBarItem(lpMIS->itemID);
    CCustomDrawMenu* measurer = this;
    // A submenu's own item is measured by the menu that holds it, with that menu's icon width.
    if (!bar && ::IsMenu(AsMenu(lpMIS->itemID)) && GetParentObject())
        measurer = GetParentObject();
    // Measuring goes through the active style's member pointer. With no style or no measure
    // function, the struct is left as the system filled it.
    CMenuDrawStyle* style = CMenuDrawStyle::GetActiveStyle();
    if (style && style->m_pfnMeasure)
        (measurer->*(style->m_pfnMeasure))(lpMIS, bar);
}

void CCustomDrawMenu::MeasureFlatItem(LPMEASUREITEMSTRUCT lpMIS, BOOL bar) {
    auto* record = reinterpret_cast<CCustomDrawMenuItemData*>(lpMIS->itemData);
    if (!record)
        return;
    // Separators get a fixed 3-pixel square, scaled, whatever their text.
    if (record->m_nMenuFlags & MF_SEPARATOR) {
        lpMIS->itemWidth = static_cast<UINT>(Scale(3));
        lpMIS->itemHeight = static_cast<UINT>(Scale(3));
        return;
    }
    // The menu's default item is measured in bold.
    UINT defaultItem = ::GetMenuDefaultItem(m_hMenu, 0, 0);
    CSize extent = MeasureText(record->m_strText, record->m_nKey == defaultItem);
    int menuHeight = ::GetSystemMetrics(SM_CYMENU);
    int width;
    if (bar)
        width = record->m_strText.Find(L'&') >= 0 ? extent.cx - Scale(6) : extent.cx;
    else
        width = m_nIconWidth + menuHeight / 2 + extent.cx + Scale(6);
    // Example: SM_CYMENU 20, icon height 16, Scale(8)=8 and Scale(7)=7. The test 20 > 24 fails, so
    // base is 23, and the height is the larger of 23 and the text height.
    int base = menuHeight > m_nIconHeight + Scale(8) ? menuHeight : m_nIconHeight + Scale(7);
    lpMIS->itemWidth = static_cast<UINT>(std::max(width, 0));
    lpMIS->itemHeight = static_cast<UINT>(std::max(base, static_cast<int>(extent.cy)));
    if (IsSystemCommand(lpMIS->itemID))
        MeasureFollowingRecord(lpMIS, bar);
}

// System commands are as wide as the next named item of the menu, and one menu line high.
void CCustomDrawMenu::MeasureFollowingRecord(LPMEASUREITEMSTRUCT lpMIS, BOOL bar) {
    auto* record = reinterpret_cast<CCustomDrawMenuItemData*>(lpMIS->itemData);
    auto it = std::find_if(m_Items.begin(), m_Items.end(),
                           [record](const auto& item) { return item.get() == record; });
    if (it != m_Items.end()) {
        // The next record with a nonzero key is measured by swapping it into the struct, then the
        // original id and data are put back. A following system command repeats this further down
        // the list.
        auto next =
            std::find_if(it + 1, m_Items.end(), [](const auto& item) { return item->m_nKey != 0; });
        if (next != m_Items.end()) {
            UINT width = lpMIS->itemWidth;
            UINT itemId = lpMIS->itemID;
            ULONG_PTR itemData = lpMIS->itemData;
            lpMIS->itemData = reinterpret_cast<ULONG_PTR>(next->get());
            lpMIS->itemID = static_cast<UINT>((*next)->m_nKey);
            MeasureFlatItem(lpMIS, bar);
            lpMIS->itemWidth = std::max(width, lpMIS->itemWidth);
            lpMIS->itemID = itemId;
            lpMIS->itemData = itemData;
        }
    }
    // The height is set last, overriding whatever the swapped-in measurement produced.
    lpMIS->itemHeight = static_cast<UINT>(::GetSystemMetrics(SM_CYMENU));
}

void CCustomDrawMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    BOOL bar = FALSE;
    // Only a root menu can be the bar, and only there is the redraw marker checked.
    if (!m_hParentMenu) {
        bar = !m_bIsPopup;
        if (bar && s_pRedrawMarker == reinterpret_cast<CCustomDrawMenuItemData*>(lpDIS->itemData) &&
            !(lpDIS->itemState & ODS_HOTLIGHT))
            s_pRedrawMarker = nullptr;
    }
    CMenuDrawStyle* style = CMenuDrawStyle::GetActiveStyle();
    if (style && style->m_pfnDraw)
        (this->*(style->m_pfnDraw))(lpDIS, bar);
}

void CCustomDrawMenu::DrawFlatItem(LPDRAWITEMSTRUCT lpDIS, BOOL bar) {
    CFlatMenuItemPainter painter(*this, lpDIS, bar);
    painter.Draw();
}

void CCustomDrawMenu::RememberBarItemRect(HDC dc, const CRect& rect) {
    if (m_bIsPopup)
        return;
    HWND window = ::WindowFromDC(dc);
    if (!window)
        return;
    CRect windowRect;
    ::GetWindowRect(window, &windowRect);
    // Kept in screen coordinates: the item rectangle is relative to the window of the DC, so it is
    // offset by that window's screen position.
    m_rcSelectedBarItem = rect;
    m_rcSelectedBarItem.OffsetRect(windowRect.left, windowRect.top);
}

void CCustomDrawMenu::RedrawBarItem(HWND owner) {
    // Grown by 10 pixels right and down, then mapped from screen to the owner's client
    // coordinates, and invalidated with RDW_FRAME so the non-client menu bar repaints.
    CRect rect = m_rcSelectedBarItem;
    rect.right += 10;
    rect.bottom += 10;
    ::MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&rect), 2);
    ::RedrawWindow(owner, &rect, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void CCustomDrawMenu::OnPopupOpening() {
    m_bIsPopup = TRUE;
    // Items are converted again each time the popup opens, so items added or changed since the
    // last conversion get records.
    ConvertItems();
    if (GetWindowsVersionCode() == 7) {
        // Keeps the system from drawing its own pictures for these commands. Under their new
        // ids the system no longer sets their states when the popup opens, so they are given
        // here the states it would have given them.
        WindowCommandStates states(m_hOwner);
        // Each state is applied only when the id swap succeeded, that is, when the menu holds that
        // command.
        if (ReplaceCommandId(SC_RESTORE, SC_RESTORE + 1))
            SetCommandEnabled(m_hMenu, SC_RESTORE + 1, states.restore);
        if (ReplaceCommandId(SC_CLOSE, SC_CLOSE + 1)) {
            SetCommandEnabled(m_hMenu, SC_CLOSE + 1, states.close);
            SetDefaultItem(SC_CLOSE + 1); // bold, as a double click on the icon closes
        }
        if (ReplaceCommandId(SC_MINIMIZE, SC_MINIMIZE + 1))
            SetCommandEnabled(m_hMenu, SC_MINIMIZE + 1, states.minimize);
    }
}

void CCustomDrawMenu::OnPopupClosed() {
    if (GetWindowsVersionCode() == 7) {
        // Ids are swapped back when the popup closes. After SC_CLOSE is restored, SWP_FRAMECHANGED
        // makes the system recompute and redraw the owner's frame.
        if (ReplaceCommandId(SC_CLOSE + 1, SC_CLOSE))
            ::SetWindowPos(m_hOwner, nullptr, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
        ReplaceCommandId(SC_RESTORE + 1, SC_RESTORE);
        ReplaceCommandId(SC_MINIMIZE + 1, SC_MINIMIZE);
    }
    CCustomDrawMenu* parent = GetParentObject();
    if (!parent)
        return;
    // Under a popup parent only the count drops. Under the bar the count is reset to zero and the
    // selected bar item is repainted.
    --parent->m_nOpenPopups;
    if (parent->m_bIsPopup)
        return;
    parent->m_nOpenPopups = 0;
    if (!parent->m_rcSelectedBarItem.IsRectEmpty())
        parent->RedrawBarItem(m_hOwner);
}

// Answer for WM_MENUCHAR: the character is lowered into an "&x" pattern, and the first record
// whose lowered text contains it is executed at its position. A return of 0 leaves the key to the
// system. Example: 'F' becomes "&f", which matches "&File".
LRESULT FindAccelerator(UINT ch, UINT, CMenu* menu) {
    auto* custom = dynamic_cast<CCustomDrawMenu*>(menu);
    if (!custom)
        return 0;
    CString pattern = L"&";
    pattern += static_cast<wchar_t>(ch);
    pattern.MakeLower();
    // Records are rebuilt when their count no longer matches the items, so record positions line
    // up with menu positions.
    if (custom->GetMenuItemCount() != custom->GetRecordCount())
        custom->ConvertItems();
    for (int position = 0; position < custom->GetRecordCount(); ++position) {
        CString text = custom->GetRecord(position)->m_strText;
        text.MakeLower();
        if (text.Find(pattern) >= 0)
            return MAKELRESULT(position, MNC_EXECUTE);
    }
    return 0;
}

void PreparePopup(HWND owner, CMenu* popup) {
    SetPendingPopup(popup ? popup->GetSafeHmenu() : nullptr);
    auto* menu = dynamic_cast<CCustomDrawMenu*>(popup);
    if (!menu)
        return;
    // The owner is stored before OnPopupOpening, which reads it for the window's command states.
    menu->m_hOwner = owner;
    menu->OnPopupOpening();
    CCustomDrawMenu* parent = menu->GetParentObject();
    if (!parent)
        return;
    ++parent->m_nOpenPopups;
    // The bar item under the first popup takes its pressed look.
    if (parent->m_nOpenPopups == 1 && !parent->m_bIsPopup &&
        !parent->m_rcSelectedBarItem.IsRectEmpty())
        parent->RedrawBarItem(owner);
}

BOOL RouteMeasureItem(CWnd* window, LPMEASUREITEMSTRUCT lpMIS) {
    if (!lpMIS || lpMIS->CtlType != ODT_MENU)
        return FALSE;
    // A popup item's id is its submenu handle, and that submenu's object measures it. Without an
    // object the message is left unhandled.
    HMENU itemMenu = AsMenu(lpMIS->itemID);
    if (::IsMenu(itemMenu)) {
        CMenu* object = CMenu::FromHandlePermanent(itemMenu);
        if (!object)
            return FALSE;
        object->MeasureItem(lpMIS);
        return TRUE;
    }
    HWND hWnd = window->GetSafeHwnd();
    // Otherwise the item is looked for, by id and item data, in the menu being tracked for this
    // window, then its menu bar, then its system menu.
    HMENU candidates[3] = {
        CMenu::GetTrackingWindow() == hWnd ? CMenu::GetTrackingMenu() : nullptr,
        ::GetMenu(hWnd),
        ::GetSystemMenu(hWnd, FALSE),
    };
    for (HMENU candidate : candidates) {
        if (!candidate)
            continue;
        if (CMenu* found = FindMeasuringMenu(candidate, lpMIS->itemID, lpMIS->itemData)) {
            found->MeasureItem(lpMIS);
            return TRUE;
        }
    }
    return FALSE;
}

void ApplyMenuBackground(HMENU menu) {
    CMenuDrawStyle* style = CMenuDrawStyle::GetActiveStyle();
    HBRUSH brush = style ? style->GetMenuBackgroundBrush() : nullptr;
    // Only menus with a CCustomDrawMenu object get the style's background brush; with no style or
    // brush nothing changes.
    if (!brush || !CustomMenuOf(menu))
        return;
    MENUINFO info{sizeof(info)};
    info.fMask = MIM_BACKGROUND;
    info.hbrBack = brush;
    ::SetMenuInfo(menu, &info);
}
