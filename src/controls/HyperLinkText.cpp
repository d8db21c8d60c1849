#include "controls/HyperLinkText.h"

#include "framework/DC.h"
#include "framework/Dpi.h"
#include "framework/SelectObject.h"
#include "framework/ShellExecutor.h"
#include "framework/WinApp.h"

#include <windowsx.h>

#include <vector>

namespace {
// Links open through the program's one shell seam, like the window's own commands.
HINSTANCE WINAPI ExecuteWithShell(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                  LPCWSTR directory, INT showCommand) {
    return CShellExecutor::Execute(owner, verb, file, parameters, directory, showCommand);
}
} // namespace

CHyperLinkText::ShellCalls CHyperLinkText::s_shellCalls = {ExecuteWithShell, ::WinExec,
                                                           ::MessageBeep};

namespace {
// The tooltip has one tool, covering the text.
constexpr UINT_PTR kToolId = 1;
constexpr UINT kHoverPollMs = 100;
// The old help program carries a hand cursor under this id.
constexpr UINT kHelpHandCursorId = 106;
// Registry values are read into a buffer of this many characters.
constexpr int kCommandBufferLength = 520;
constexpr DWORD kDefaultValueBytes = 260;

struct ErrorText {
    int code;
    const wchar_t* text;
};

// What the shell's and the launcher's error codes mean, in words a user can act on.
constexpr ErrorText kOpenErrors[] = {
    {0, L"The operating system is out\nof memory or resources."},
    {ERROR_FILE_NOT_FOUND, L"The specified file was not found."},
    {ERROR_PATH_NOT_FOUND, L"The specified path was not found."},
    {ERROR_ACCESS_DENIED, L"The operating system denied\naccess to the specified file."},
    {ERROR_NOT_ENOUGH_MEMORY, L"There was not enough memory to complete the operation."},
    {ERROR_BAD_FORMAT, L"The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
    {SE_ERR_SHARE, L"A sharing violation occurred. "},
    {SE_ERR_ASSOCINCOMPLETE, L"The filename association is\nincomplete or invalid."},
    {SE_ERR_DDETIMEOUT,
     L"The DDE transaction could not\nbe completed because the request timed out."},
    {SE_ERR_DDEFAIL, L"The DDE transaction failed."},
    {SE_ERR_DDEBUSY, L"The DDE transaction could not\nbe completed because other DDE "
                     L"transactions\nwere being processed."},
    {SE_ERR_NOASSOC, L"There is no application associated\nwith the given filename extension."},
    {SE_ERR_DLLNOTFOUND, L"The specified dynamic-link library was not found."},
};

// Reads the default value of a key below HKEY_CLASSES_ROOT into value; FALSE when the key is
// missing or its value cannot be read or does not fit.
BOOL ReadClassesDefaultValue(const wchar_t* subKey, CString& value) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, subKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return FALSE;
    std::vector<wchar_t> data(kCommandBufferLength, L'\0');
    LONG size = kDefaultValueBytes;
    LONG result = RegQueryValueW(key, nullptr, data.data(), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        return FALSE;
    data.back() = L'\0';
    value = data.data();
    return TRUE;
}

// Cuts the association's command where the document goes ("%1", quoted or not), so that the
// target can be put there instead.
CString CommandWithoutArgument(const CString& command) {
    int at = command.Find(L"\"%1\"");
    if (at < 0)
        at = command.Find(L"%1");
    return at < 0 ? command : command.Left(at);
}

std::vector<char> ToAnsi(const CString& text) {
    int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::vector<char> ansi(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_ACP, 0, text, -1, ansi.data(), length, nullptr, nullptr);
    return ansi;
}
} // namespace

CHyperLinkText::CHyperLinkText() = default;

CHyperLinkText::~CHyperLinkText() {
    // Let the window go while its fonts still exist.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    if (m_handCursor)
        ::DestroyCursor(m_handCursor);
}

void CHyperLinkText::SetLink(const CString& target) {
    m_target = target;
    if (IsWindow()) {
        FitToText();
        m_toolTip.UpdateTipText(target, this, kToolId);
    }
}

void CHyperLinkText::SetTipText(const CString& text) {
    if (IsWindow())
        m_toolTip.UpdateTipText(text, this, kToolId);
}

void CHyperLinkText::SetVisited(BOOL visited) {
    m_visited = visited;
    if (IsWindow())
        Invalidate(TRUE);
}

void CHyperLinkText::SetUnderline(int mode) {
    if (mode == m_underline)
        return;
    if (IsWindow()) {
        SetFont(mode == 1 ? m_underlineFont : m_normalFont, TRUE);
        Invalidate(TRUE);
    }
    m_underline = mode;
}

BOOL CHyperLinkText::DestroyWindow() {
    KillTimer(m_hoverTimerId);
    return CStatic::DestroyWindow();
}

BOOL CHyperLinkText::PreTranslateMessage(MSG* pMsg) {
    if (m_toolTip.GetSafeHwnd())
        m_toolTip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

void CHyperLinkText::PreSubclassWindow() {
    // A static reports clicks only when asked to; a link is also a stop of the Tab key, so
    // that it can be opened from the keyboard.
    SetWindowLongPtrW(m_hWnd, GWL_STYLE,
                      static_cast<LONG_PTR>(GetStyle() | SS_NOTIFY | WS_TABSTOP));

    CString text = GetWindowText();
    if (m_target.IsEmpty())
        m_target = text;
    if (text.IsEmpty()) {
        ASSERT(!m_target.IsEmpty());
        SetWindowText(m_target);
    }

    CreateFonts(GetFont());
    FitToText();
    LoadHandCursor();

    m_toolTip.Create(this, 0);
    CRect client;
    GetClientRect(&client);
    m_toolTip.AddTool(this, m_target, &client, kToolId);
    CStatic::PreSubclassWindow();
}

// Both fonts are made from the control's font (or the stock GUI font), one of them underlined.
void CHyperLinkText::CreateFonts(HFONT source) {
    if (!source)
        source = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (!source)
        source = static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT));
    LOGFONTW logFont{};
    ::GetObjectW(source, sizeof(logFont), &logFont);
    logFont.lfUnderline = FALSE;
    m_normalFont.CreateFontIndirect(&logFont);
    logFont.lfUnderline = TRUE;
    m_underlineFont.CreateFontIndirect(&logFont);
}

HFONT CHyperLinkText::ShownFont() const {
    return m_underline == 1 || (m_underline == -1 && m_hover) ? m_underlineFont : m_normalFont;
}

// The link's own two fonts pass as they are (it switches between them itself); any other font
// is the one its looks follow from now on, and the link fits the text as that font sets it.
void CHyperLinkText::OnSetFont(HFONT font, BOOL redraw) {
    if (font && (font == m_normalFont || font == m_underlineFont)) {
        DefWindowProc(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
        return;
    }
    // The control may be showing one of the fonts being replaced: they go once it has let go.
    CFont previousNormal;
    CFont previousUnderline;
    previousNormal.Attach(m_normalFont.Detach());
    previousUnderline.Attach(m_underlineFont.Detach());
    CreateFonts(font);
    DefWindowProc(WM_SETFONT, reinterpret_cast<WPARAM>(ShownFont()), redraw);
    FitToText();
}

// Shrinks the window to its text, keeping the edge or centre its alignment names.
void CHyperLinkText::FitToText() {
    if (!IsWindow() || !m_fitToText)
        return;
    HWND parent = ::GetParent(m_hWnd);
    CRect window;
    CRect client;
    GetWindowRect(&window);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);
    GetClientRect(&client);
    ::MapWindowPoints(m_hWnd, parent, reinterpret_cast<POINT*>(&client), 2);

    CSize extent;
    {
        CClientDC dc(this);
        CSelectObject selectFont(dc, m_underlineFont);
        extent = dc.GetTextExtent(GetWindowText());
    }
    extent.cx += window.Width() - client.Width();
    extent.cy += window.Height() - client.Height();

    DWORD style = GetStyle();
    if (style & SS_CENTERIMAGE) {
        int dy = (window.Height() - extent.cy) / 2;
        window.top += dy;
        window.bottom -= dy;
    } else {
        window.bottom = window.top + extent.cy;
    }
    DWORD alignment = style & SS_TYPEMASK;
    if (alignment == SS_CENTER) {
        int dx = (window.Width() - extent.cx) / 2;
        window.left += dx;
        window.right -= dx;
    } else if (alignment == SS_RIGHT) {
        window.left = window.right - extent.cx;
    } else {
        window.right = window.left + extent.cx;
    }
    SetWindowPos(nullptr, window.left, window.top, window.Width(), window.Height(), SWP_NOZORDER);
}

// The hand comes from the system's old help program when that file is there; it is only read
// for its resources, so a program file of another bitness serves as well.
void CHyperLinkText::LoadHandCursor() {
    if (m_handCursor)
        return;
    wchar_t directory[MAX_PATH] = L"";
    UINT length = GetWindowsDirectoryW(directory, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    CString path = CString(directory) + L"\\winhlp32.exe";
    HMODULE module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return;
    if (HCURSOR cursor = ::LoadCursorW(module, MAKEINTRESOURCEW(kHelpHandCursorId)))
        m_handCursor = CopyCursor(cursor);
    FreeLibrary(module);
}

BOOL CHyperLinkText::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_SETCURSOR:
        *pResult =
            OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break; // the static's own handling follows
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        break; // the static's own handling follows
    case WM_ERASEBKGND: {
        CDC dc(reinterpret_cast<HDC>(wParam));
        *pResult = OnEraseBkgnd(&dc);
        return TRUE;
    }
    case WM_GETDLGCODE:
        *pResult = DefWindowProc(message, wParam, lParam) |
                   (IsOpeningKey(reinterpret_cast<const MSG*>(lParam)) ? DLGC_WANTMESSAGE : 0);
        return TRUE;
    case WM_KEYDOWN:
        if (!OnKeyDown(static_cast<UINT>(wParam), lParam))
            break;
        *pResult = 0;
        return TRUE;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        *pResult = DefWindowProc(message, wParam, lParam);
        Invalidate(TRUE);
        return TRUE;
    case WM_UPDATEUISTATE:
        *pResult = DefWindowProc(message, wParam, lParam);
        if (LOWORD(wParam) == UIS_INITIALIZE || (HIWORD(wParam) & UISF_HIDEFOCUS))
            Invalidate(TRUE);
        return TRUE;
    case WM_PAINT:
        OnPaint();
        *pResult = 0;
        return TRUE;
    case WM_SETFONT:
        OnSetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam));
        *pResult = 0;
        return TRUE;
    default:
        break;
    }
    return CStatic::OnWndMsg(message, wParam, lParam, pResult);
}

// Enter and Space open a link that has the focus; the dialog must hand them over rather than
// press its default button.
BOOL CHyperLinkText::IsOpeningKey(const MSG* msg) {
    return msg && msg->message == WM_KEYDOWN &&
           (msg->wParam == VK_RETURN || msg->wParam == VK_SPACE);
}

// Opens the link as a click does; a key held down opens it once.
BOOL CHyperLinkText::OnKeyDown(UINT key, LPARAM flags) {
    if (key != VK_RETURN && key != VK_SPACE)
        return FALSE;
    constexpr LPARAM kWasDown = 1 << 30;
    if (!(flags & kWasDown))
        OnClicked();
    return TRUE;
}

// The static paints its text as usual; with the focus, while the window shows keyboard cues,
// the system's focus rectangle goes round it.
void CHyperLinkText::OnPaint() {
    CPaintDC dc(this);
    DefWindowProc(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), PRF_CLIENT);
    if (::GetFocus() != m_hWnd || (SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS))
        return;
    CRect client;
    GetClientRect(&client);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(RGB(255, 255, 255));
    ::DrawFocusRect(dc, &client);
}

// The parent hands back the colour request and the click of this control.
BOOL CHyperLinkText::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_CTLCOLORSTATIC) {
        CDC dc(reinterpret_cast<HDC>(wParam));
        *pResult = reinterpret_cast<LRESULT>(CtlColor(&dc, CTLCOLOR_STATIC));
        return TRUE;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == STN_CLICKED) {
        OnClicked();
        *pResult = 0;
        return TRUE;
    }
    return CStatic::OnChildNotify(message, wParam, lParam, pResult);
}

HBRUSH CHyperLinkText::CtlColor(CDC* pDC, UINT) {
    if (m_hover)
        pDC->SetTextColor(m_hoverColor);
    else if (m_visited)
        pDC->SetTextColor(m_visitedColor);
    else
        pDC->SetTextColor(m_linkColor);
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CHyperLinkText::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

BOOL CHyperLinkText::OnSetCursor(CWnd*, UINT, UINT) {
    if (!m_handCursor)
        return FALSE;
    ::SetCursor(m_handCursor);
    return TRUE;
}

void CHyperLinkText::OnMouseMove(UINT, CPoint) {
    if (m_hover)
        return;
    m_hover = TRUE;
    if (m_underline == -1)
        SetFont(m_underlineFont, TRUE);
    Invalidate(TRUE);
    // The static gets no leave notification; a short poll notices the mouse has gone.
    SetTimer(m_hoverTimerId, kHoverPollMs);
}

void CHyperLinkText::OnTimer(UINT_PTR) {
    DWORD position = GetMessagePos();
    CPoint point(GET_X_LPARAM(position), GET_Y_LPARAM(position));
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point))
        return;
    m_hover = FALSE;
    KillTimer(m_hoverTimerId);
    if (m_underline != 1)
        SetFont(m_normalFont, TRUE);
    // The underline of the hover font may reach below the client area.
    client.bottom += Dpi::Scale(m_hWnd, 10);
    InvalidateRect(&client, TRUE);
}

// A link once opened stays visited, even if a later attempt fails.
void CHyperLinkText::OnClicked() {
    m_hover = FALSE;
    INT_PTR result = OpenLink(m_target, SW_SHOW);
    if (result > 32) {
        SetVisited(TRUE);
        return;
    }
    s_shellCalls.messageBeep(MB_ICONEXCLAMATION);
    ShowOpenError(static_cast<int>(result));
}

INT_PTR CHyperLinkText::OpenLink(LPCTSTR target, int showCommand) {
    auto shellResult = reinterpret_cast<INT_PTR>(
        s_shellCalls.shellExecute(nullptr, L"open", target, nullptr, nullptr, showCommand));
    if (static_cast<UINT_PTR>(shellResult) > 32)
        return shellResult;

    // The shell could not: start the browser registered for web pages with the target.
    CString fileClass;
    if (!ReadClassesDefaultValue(L".htm", fileClass))
        return shellResult;
    CString command;
    if (!ReadClassesDefaultValue(fileClass + L"\\shell\\open\\command", command))
        return shellResult;
    CString commandLine = CommandWithoutArgument(command) + L" " + target;
    std::vector<char> ansi = ToAnsi(commandLine);
    return s_shellCalls.winExec(ansi.data(), static_cast<UINT>(showCommand));
}

CString CHyperLinkText::OpenErrorText(int error) {
    for (const ErrorText& entry : kOpenErrors) {
        if (entry.code == error)
            return entry.text;
    }
    CString unknown;
    unknown.Format(L"Unknown Error (%d) occurred.", error);
    return unknown;
}

void CHyperLinkText::ShowOpenError(int error) {
    AfxMessageBox(L"Unable to open hyperlink:\n\n" + OpenErrorText(error), MB_ICONEXCLAMATION);
}
