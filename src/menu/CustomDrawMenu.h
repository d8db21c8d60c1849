// CCustomDrawMenu: a menu whose items the program draws itself. Every item of the menu becomes
// owner-drawn and carries a CCustomDrawMenuItemData record; each submenu gets an object of its
// own, owned by this one. Records are kept across conversions by key, so texts and icons
// survive when the system hands the menu over again.
#pragma once

#include "framework/Menu.h"
#include "framework/Rect.h"
#include "menu/CustomDrawMenuItemData.h"

#include <memory>
#include <vector>

class CCustomDrawMenuIcons;
class CWnd;

class CCustomDrawMenu : public CMenu {
public:
    explicit CCustomDrawMenu(HMENU parentMenu = nullptr);
    ~CCustomDrawMenu() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    virtual BOOL LoadOwnerDrawnMenu(UINT id);
    virtual BOOL LoadOwnerDrawnMenu(LPCWSTR name);
    // Attaches the menu and converts the whole tree, deepest menus first.
    virtual BOOL AttachOwnerDrawnMenu(HMENU menu);
    virtual void DestroyOwnerDrawnMenu();
    virtual void OnPopupOpening();
    virtual void OnPopupClosed();

    // Icons from a toolbar resource and its bitmap of the same id (null instance: the
    // application's resources).
    BOOL UseToolbarIcons(UINT toolbarId, HINSTANCE instance);
    BOOL SetCommandIcon(LPCWSTR text, UINT command, CCustomDrawMenuIcons* store, int image);

    // The menu of the tree that holds the command, depth first, and its position there.
    CCustomDrawMenu* FindCommand(UINT command, int& position);
    BOOL GetItemText(UINT item, CString& text, UINT flags);
    BOOL ReplaceCommandId(UINT oldCommand, UINT newCommand);
    // Makes every item owner-drawn, reusing the records of the last conversion by key.
    void ConvertItems();

    // The measuring and drawing routines of the flat style.
    void MeasureFlatItem(LPMEASUREITEMSTRUCT lpMIS, BOOL bar);
    void DrawFlatItem(LPDRAWITEMSTRUCT lpDIS, BOOL bar);
    // Keeps the rectangle of the bar item drawn selected, in screen coordinates.
    void RememberBarItemRect(HDC dc, const CRect& rect);
    BOOL IsMenuBarItem(UINT itemId) const;
    // Repaints the remembered bar item (and the shadow beside it) in the owner's frame.
    void RedrawBarItem(HWND owner);

    CCustomDrawMenuItemData* GetRecord(int position) const;
    int GetRecordCount() const { return static_cast<int>(m_Items.size()); }
    CCustomDrawMenu* GetParentObject() const;
    // A size in pixels at 96 DPI as many pixels at the DPI menus are shown at: the system's, which
    // the menu font and the menu line height follow too.
    static int Scale(int pixelsAt96);

    std::vector<std::unique_ptr<CCustomDrawMenuItemData>> m_Items;
    std::vector<std::unique_ptr<CCustomDrawMenu>> m_SubMenus;
    int m_nIconWidth = Scale(16);
    int m_nIconHeight = Scale(15);
    HWND m_hOwner = nullptr;
    COLORREF m_crMask = CLR_DEFAULT;
    HMENU m_hParentMenu = nullptr;
    BOOL m_bIsPopup = TRUE;
    CRect m_rcSelectedBarItem;
    int m_nOpenPopups = 0;

    // The bar item record last redrawn by the hot-tracking emulation, or null.
    static CCustomDrawMenuItemData* s_pRedrawMarker;

private:
    using Records = std::vector<std::unique_ptr<CCustomDrawMenuItemData>>;
    std::unique_ptr<CCustomDrawMenuItemData> TakeRecord(Records& old, UINT_PTR key);
    std::unique_ptr<CCustomDrawMenuItemData> CreateRecord(int position, UINT flags, UINT_PTR id,
                                                          const CString& text);
    BOOL ModifyOwnerDrawn(int position, UINT flags, UINT_PTR id, CCustomDrawMenuItemData* record);
    void CollectCommand(UINT command, std::vector<std::pair<CCustomDrawMenu*, int>>& found);
    void MeasureFollowingRecord(LPMEASUREITEMSTRUCT lpMIS, BOOL bar);
};

// The answer to WM_MENUCHAR: executes the first item whose text has "&" and the character.
LRESULT FindAccelerator(UINT ch, UINT flags, CMenu* menu);
// Called after the owner's own WM_INITMENUPOPUP processing, before the popup shows.
void PreparePopup(HWND owner, CMenu* popup);
// Finds the menu object that holds a WM_MEASUREITEM's item and measures it; FALSE when none.
BOOL RouteMeasureItem(CWnd* window, LPMEASUREITEMSTRUCT lpMIS);
// Gives a menu bar the active style's background brush.
void ApplyMenuBackground(HMENU menu);
