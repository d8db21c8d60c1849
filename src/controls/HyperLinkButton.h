// CHyperLinkButton: a flat owner-drawn push button that looks like a link. It draws a small
// icon at its left, at the system's small-icon size for its DPI and centred with the caption,
// and its caption in a link colour on the button face, underlines the caption
// while the mouse is over it, shows its own cursor and a tooltip, and sizes itself around its
// own centre to exactly fit icon and caption. It has no pressed look; with the keyboard focus
// it shows the system's focus rectangle, and its mnemonic is underlined, while the window shows
// keyboard cues; Enter or Space presses it then. A disabled button shows its caption in grey.
#pragma once

#include "framework/Button.h"
#include "framework/GdiObject.h"
#include "framework/Point.h"
#include "framework/ToolTipCtrl.h"

class CHyperLinkButton : public CButton {
public:
    CHyperLinkButton();
    ~CHyperLinkButton() override;

    // 0 = never underline, 1 = always, 2 = only while the mouse is over the button.
    void SetUnderlineMode(int mode);
    void SetCaptionColor(COLORREF color);
    // Icon and cursor come from the program's own resources; the icon is the shared one (see
    // SharedIcons) at the system's small-icon size for the button's DPI.
    void SetIconId(UINT id);
    // The button is shown at dpi from now on (the window moved to a monitor of another DPI): the
    // icon is loaded again at its new size and the button settles anew at its next paint.
    void SetDpi(UINT dpi);
    void SetCursorId(UINT id);
    // A null text changes nothing; an empty one makes a tool that shows no text. The tooltip
    // window itself is made when the mouse first comes to the button, not before.
    void SetTooltipText(LPCTSTR text, BOOL activate = TRUE);

    // What the button shows now: its icon and its tooltip text (empty without a tooltip).
    HICON GetIcon() const { return m_hIcon; }
    // The size the button settles at: its icon and its caption with their margins.
    CSize GetFittedSize();
    UINT GetIconId() const { return m_iconId; }
    int GetIconSize() const { return m_iconSize; }
    CString GetTooltipText();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    void PreSubclassWindow() override;

    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    // The clicks and double-clicks of both buttons: own cursor, then the usual button handling.
    void OnMouseButton();
    void OnUpdateUIState(UINT action, UINT flags);
    void OnEnterDown(LPARAM flags);
    static BOOL IsEnterDown(const MSG* msg);

    int m_underlineMode = 1;
    int m_iconSize = 16;
    COLORREF m_bkColor;
    COLORREF m_textColor = RGB(0, 0, 255);
    BOOL m_hasIcon = FALSE;
    BOOL m_hover = FALSE;
    BOOL m_hasCursor = FALSE;
    HICON m_hIcon = nullptr;
    HCURSOR m_hCursor = nullptr;
    CToolTipCtrl m_toolTip;

private:
    UINT Dpi() const;
    int Scale(int pixelsAt96) const;
    void LoadIconAtDpi();
    void CreateCaptionFont(CFont& font);
    // Half the settled width and height for a caption of extent `text` in the caption font.
    CSize HalfSize(CSize text) const;
    // Where the button must stand to fit half sizes hw x hh around its present centre, in its
    // parent's client coordinates.
    CRect SettledRect(int hw, int hh) const;
    CRect RectInParent() const;
    CRect DrawCaption(HDC dc, const CString& caption, CPoint origin, UINT state);
    static void DrawFocusCue(HDC dc, CRect around, const CRect& client);
    void EnsureToolTip();
    void ApplyTooltipText();

    CString m_tooltipText;
    bool m_hasTooltipText = false;
    BOOL m_tooltipActive = FALSE;
    UINT m_iconId = 0;
    UINT m_dpi = 0; // 0: the DPI the system gives the window
};

// Gives a button of the program's dialogs its look: hover underline when underline is 1, the
// icon iconId, the hand cursor and the link colour.
void SetupButton(CHyperLinkButton& button, UINT iconId, int underline);
