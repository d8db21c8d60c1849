// CHyperLinkText: a static text that acts as a link. It is drawn in the link colour, turns
// red and underlined while the mouse is over it, shows a hand cursor and a tooltip, and a click
// opens its target through the shell, or else through the browser registered for ".htm" files;
// if both fail it beeps and explains why. After a successful open it takes the visited colour.
// It is a Tab stop: with the focus it shows the focus rectangle while the window shows keyboard
// cues, and Enter or Space opens it as a click does. A font set on it (WM_SETFONT, as when the
// window moves to a monitor of another DPI) is the one its plain and underlined looks follow.
#pragma once

#include "framework/GdiObject.h"
#include "framework/Point.h"
#include "framework/Static.h"
#include "framework/ToolTipCtrl.h"

class CDC;

class CHyperLinkText : public CStatic {
public:
    CHyperLinkText();
    ~CHyperLinkText() override;

    void SetLink(const CString& target);
    void SetTipText(const CString& text);
    void SetVisited(BOOL visited);
    // 1 = always underlined, 0 = never, -1 = underlined while the mouse is over the text.
    void SetUnderline(int mode);

    // Asks the shell to open the target, then the ".htm" browser; the result is the shell's
    // or the launcher's code (above 32 on success).
    INT_PTR OpenLink(LPCTSTR target, int showCommand);
    void ShowOpenError(int error);

    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // The calls whose effect cannot be observed from inside the program: opening with the
    // shell, starting the browser, and the warning beep. Tests replace them to see exactly
    // what a link asked for; they default to the real calls.
    struct ShellCalls {
        HINSTANCE(WINAPI* shellExecute)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
        UINT(WINAPI* winExec)(LPCSTR, UINT);
        BOOL(WINAPI* messageBeep)(UINT);
    };
    static ShellCalls s_shellCalls;

protected:
    void PreSubclassWindow() override;

    HBRUSH CtlColor(CDC* pDC, UINT ctlColor);
    BOOL OnSetCursor(CWnd* pWnd, UINT hitTest, UINT message);
    void OnMouseMove(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnClicked();
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnKeyDown(UINT key, LPARAM flags);
    void OnPaint();
    void OnSetFont(HFONT font, BOOL redraw);
    static BOOL IsOpeningKey(const MSG* msg);

    COLORREF m_linkColor = RGB(0, 0, 238);
    COLORREF m_visitedColor = RGB(85, 26, 139);
    COLORREF m_hoverColor = RGB(255, 0, 0);
    BOOL m_hover = FALSE;
    BOOL m_visited = FALSE;
    int m_underline = -1;
    BOOL m_fitToText = TRUE;
    CString m_target;
    CFont m_underlineFont;
    CFont m_normalFont;
    HCURSOR m_handCursor = nullptr;
    CToolTipCtrl m_toolTip;
    UINT m_hoverTimerId = 100;

    // The sentence the error box shows for a code of the shell or the launcher.
    static CString OpenErrorText(int error);

private:
    // The plain and the underlined form of `source` (the stock GUI font when it is null).
    void CreateFonts(HFONT source);
    // The form the link shows now: underlined always, or while the mouse is over it.
    HFONT ShownFont() const;
    void FitToText();
    void LoadHandCursor();
};
