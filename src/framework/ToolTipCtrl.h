// CToolTipCtrl: a tooltip control. Tools are windows (TTF_IDISHWND) or rectangles of a window;
// the owner relays its mouse messages with RelayEvent from PreTranslateMessage.
#pragma once

#include "framework/Wnd.h"

class CToolTipCtrl : public CWnd {
public:
    BOOL Create(CWnd* parent, DWORD style = 0);
    BOOL AddTool(CWnd* tool, const wchar_t* text, const RECT* rect = nullptr, UINT_PTR toolId = 0);
    void DelTool(CWnd* tool, UINT_PTR toolId = 0);
    void UpdateTipText(const wchar_t* text, CWnd* tool, UINT_PTR toolId = 0);
    CString GetText(CWnd* tool, UINT_PTR toolId = 0) const;
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
    void Activate(BOOL active) { SendMessage(TTM_ACTIVATE, active); }
    void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
    void SetMaxTipWidth(int width) { SendMessage(TTM_SETMAXTIPWIDTH, 0, width); }
    void Pop() { SendMessage(TTM_POP); }

private:
    TOOLINFOW MakeToolInfo(CWnd* tool, UINT_PTR toolId, const wchar_t* text) const;
};
