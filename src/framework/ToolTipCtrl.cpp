#include "framework/ToolTipCtrl.h"

#include "framework/WinApp.h"

// The tip window is made without an owner. A tip window is always topmost, and under Wine a
// window that owns a topmost window can no longer be made topmost itself, which would break
// "Always on top" of every window whose buttons carry tips. The tips need nothing from an
// owner: they are given their texts and are asked for no notifications.
BOOL CToolTipCtrl::Create(CWnd*, DWORD style) {
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | style,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr);
}

// The tooltip's message structure is the old, shorter one: the newer fields are not needed and
// the older size works with every version of the control.
TOOLINFOW CToolTipCtrl::MakeToolInfo(CWnd* tool, UINT_PTR toolId, const wchar_t* text) const {
    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hinst = AfxGetResourceHandle();
    info.lpszText = const_cast<wchar_t*>(text);
    if (toolId == 0) {
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = tool ? ::GetParent(tool->m_hWnd) : nullptr;
        info.uId = reinterpret_cast<UINT_PTR>(tool ? tool->m_hWnd : nullptr);
    } else {
        info.uFlags = TTF_SUBCLASS;
        info.hwnd = tool ? tool->m_hWnd : nullptr;
        info.uId = toolId;
    }
    return info;
}

BOOL CToolTipCtrl::AddTool(CWnd* tool, const wchar_t* text, const RECT* rect, UINT_PTR toolId) {
    TOOLINFOW info = MakeToolInfo(tool, toolId, text ? text : LPSTR_TEXTCALLBACKW);
    if (rect)
        info.rect = *rect;
    else if (toolId != 0 && tool)
        ::GetClientRect(tool->m_hWnd, &info.rect);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::DelTool(CWnd* tool, UINT_PTR toolId) {
    TOOLINFOW info = MakeToolInfo(tool, toolId, nullptr);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(const wchar_t* text, CWnd* tool, UINT_PTR toolId) {
    TOOLINFOW info = MakeToolInfo(tool, toolId, text);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

CString CToolTipCtrl::GetText(CWnd* tool, UINT_PTR toolId) const {
    // The control copies at most 80 characters back unless asked for the length first.
    wchar_t buffer[1024] = L"";
    TOOLINFOW info = MakeToolInfo(tool, toolId, buffer);
    SendMessage(TTM_GETTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    return CString(buffer);
}
