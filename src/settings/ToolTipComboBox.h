// CToolTipComboBox: a combo box that shows the whole text of an entry in a small popup when the
// entry is too wide to be read: the item of the drop-down list under the mouse, or the text of
// the edit field when the mouse rests on it. It replaces the window procedures of the combo's
// list and edit field and of one popup window that every instance shares, and asks the system
// for mouse-hover and mouse-leave notifications.
#pragma once

#include "framework/ComboBox.h"
#include "framework/GdiObject.h"
#include "framework/ListBox.h"

#include <unordered_map>

class CToolTipComboBox : public CComboBox {
public:
    CToolTipComboBox();
    ~CToolTipComboBox() override;

    // The shared popup, created by the first instance.
    static void CreateToolTipWindow();
    // Gives the combo's list and edit field the replacement procedures below.
    void HookComboParts();

    static void ShowItemToolTip(CListBox* list, CPoint pt);
    static void ShowTextToolTip(CWnd* edit);
    static void PaintToolTip();
    static void TrackMouse(HWND hwnd, DWORD flags);

    static LRESULT CALLBACK ListBoxHookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK EditHookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ToolTipWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Shared by all instances.
    static CWnd s_wndToolTip;
    static CFont s_fontToolTip;
    static std::unordered_map<HWND, WNDPROC> s_mapOldWndProc;
    static int s_nToolTipItem;
    static UINT s_nToolTipHideDelay;
    static BOOL s_bTrackingMouse;

    COMBOBOXINFO m_cbInfo{};

protected:
    void PreSubclassWindow() override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnLButtonDown(UINT flags, CPoint point);

private:
    static void HookWindow(HWND hwnd, WNDPROC proc);
    static LRESULT CallOldWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static void HideToolTip();
    static void ForgetToolTip();
    // Measures text in the popup's font from the rectangle it is shown in; TRUE when the text
    // reaches past that rectangle's right edge.
    static BOOL MeasureText(const CString& text, const CRect& shown, CRect& measured);
    // Puts the popup over the measured text, 2 pixels wider on every side, and starts its
    // hide timer. capture runs between hiding and showing: it takes the mouse capture.
    template <typename TakeCapture>
    static void ShowToolTipAt(HWND hooked, CRect measured, const CString& text,
                              TakeCapture&& capture);
};
