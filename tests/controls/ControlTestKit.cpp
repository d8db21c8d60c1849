/*
 * Helpers shared by the link control tests: a hidden popup parent that records WM_COMMAND pairs,
 * canvas queries and ASCII pictures for failure messages, painting a control into a canvas with
 * WM_PRINTCLIENT, a thread hook that reads and closes message boxes, and a guard over the ".htm"
 * entry of HKEY_CLASSES_ROOT. The hook reaches its catcher only through one file-level pointer:
 * the most recently constructed catcher gets the texts, and destroying any catcher clears the
 * pointer. The association guard copies an existing ".htm" key to a backup under HKEY_CURRENT_USER
 * when constructed, and copies it back when destroyed.
 */
#include "ControlTestKit.h"

#include "framework/WinApp.h"

namespace {
const wchar_t kTestLinkClass[] = L"VantoraTestLinkClass";
// Set by the catcher's constructor and cleared by its destructor; the static hook procedure has no
// other way to reach the object, so it checks this for null first.
CMessageBoxCatcher* s_catcher = nullptr;

// Creates or opens the key, writes value as its unnamed default string, and returns the first
// failing Win32 code or ERROR_SUCCESS. The byte count includes the terminating null, so "abc"
// writes (3 + 1) * 2 = 8 bytes.
LONG SetDefaultValue(const wchar_t* subKey, const wchar_t* value) {
    HKEY key = nullptr;
    LONG result = RegCreateKeyExW(HKEY_CLASSES_ROOT, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_WRITE, nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS)
        return result;
    result = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                            static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return result;
}

// The tree is emptied first because RegDeleteKeyW cannot remove a key that still has subkeys; both
// results are ignored, so an absent key causes no failure here.
void DeleteClassesKey(const wchar_t* subKey) {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, subKey);
    RegDeleteKeyW(HKEY_CLASSES_ROOT, subKey);
}
} // namespace

void PrintTo(const CRect& rect, std::ostream* os) {
    *os << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

HFONT DialogFont() {
    // Made once, on the first call, and never deleted, so every caller shares one handle for the
    // whole run; a negative lfHeight asks for the character height rather than the cell height.
    static HFONT font = [] {
        LOGFONTW logFont{};
        logFont.lfHeight = -11; // 8 points at 96 dots per inch
        logFont.lfWeight = FW_NORMAL;
        logFont.lfCharSet = DEFAULT_CHARSET;
        // At most LF_FACESIZE - 1 characters are copied, and the value-initialised struct keeps
        // the last element zero, so the face name is always terminated.
        wcsncpy(logFont.lfFaceName, L"MS Sans Serif", LF_FACESIZE - 1);
        return CreateFontIndirectW(&logFont);
    }();
    return font;
}

// Made without WS_VISIBLE, so it stays hidden until a test shows it.
CTestParent::CTestParent() {
    CreateEx(0, nullptr, L"Link control test", WS_POPUP | WS_BORDER, 200, 200, 420, 300, nullptr,
             nullptr);
}

CTestParent::~CTestParent() {
    DestroyWindow();
}

// Recorded before the base class handles the command, so a command that a handler consumes is
// still seen.
BOOL CTestParent::OnCommand(WPARAM wParam, LPARAM lParam) {
    m_commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
}

CCanvas::CCanvas(int width, int height, COLORREF fill) : CPixelSection(width, height) {
    Fill(fill);
}

// Scans row by row and leaves a row at its first match; first is set once and second follows every
// matching row, so hits only on rows 5 and 9 give (5, 9). An empty area leaves (-1, -1).
std::pair<int, int> CCanvas::RowsWithColour(COLORREF colour, const RECT& area) const {
    std::pair<int, int> rows(-1, -1);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (Pixel(x, y) == colour) {
                if (rows.first < 0)
                    rows.first = y;
                rows.second = y;
                break;
            }
        }
    }
    return rows;
}

// The fill test comes before the face test, so a fill equal to the button face prints '.'. Each
// row ends in '\n', so a 3 x 2 canvas gives 8 characters.
std::string AsciiPicture(const CCanvas& canvas, COLORREF untouched) {
    std::string picture;
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            COLORREF pixel = canvas.Pixel(x, y);
            picture += pixel == untouched ? '.' : pixel == face ? ' ' : '#';
        }
        picture += '\n';
    }
    return picture;
}

// The canvas DC goes in wParam; GdiFlush makes batched GDI calls reach the section's bits before a
// test reads pixels.
void PrintClient(HWND control, const CCanvas& canvas) {
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
    GdiFlush();
}

// GetWindowRect gives screen coordinates; mapping the RECT's two corners from the desktop (null)
// to the parent turns them into the parent's client coordinates.
CRect RectInParent(HWND control) {
    CRect rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The hook is bound to the current thread with no module, so only message boxes shown on the
// test's own thread are caught.
CMessageBoxCatcher::CMessageBoxCatcher() {
    s_catcher = this;
    m_hook = SetWindowsHookExW(WH_CALLWNDPROCRET, OnCallWndProcRet, nullptr, GetCurrentThreadId());
}

CMessageBoxCatcher::~CMessageBoxCatcher() {
    UnhookWindowsHookEx(m_hook);
    s_catcher = nullptr;
}

// Once a message box has set itself up, its texts are read and it is told to close.
LRESULT CALLBACK CMessageBoxCatcher::OnCallWndProcRet(int code, WPARAM wParam, LPARAM lParam) {
    auto* call = reinterpret_cast<CWPRETSTRUCT*>(lParam);
    // WH_CALLWNDPROCRET runs after the window procedure has returned, so at WM_INITDIALOG the
    // box's controls and caption already exist.
    if (code == HC_ACTION && s_catcher && call->message == WM_INITDIALOG) {
        wchar_t className[16] = L"";
        GetClassNameW(call->hwnd, className, 16);
        // Only windows of this class are read and closed; any other window that gets WM_INITDIALOG
        // passes through untouched.
        if (wcscmp(className, L"#32770") == 0) {
            wchar_t text[1024] = L"";
            // Both texts are cut to 1023 characters by the buffer.
            GetDlgItemTextW(call->hwnd, 0xFFFF, text, 1024);
            s_catcher->m_texts.emplace_back(text);
            GetWindowTextW(call->hwnd, text, 1024);
            s_catcher->m_captions.emplace_back(text);
            // Ends the box's own modal loop as if OK had been pressed.
            EndDialog(call->hwnd, IDOK);
        }
    }
    // Every call is passed on, whether or not it was handled.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

CHtmAssociation::CHtmAssociation() {
    HKEY key = nullptr;
    // Whether the key opens decides both whether a backup is taken and what the destructor
    // restores.
    m_hadHtm = RegOpenKeyExW(HKEY_CLASSES_ROOT, L".htm", 0, KEY_READ, &key) == ERROR_SUCCESS;
    if (!m_hadHtm)
        return;
    // Keep a copy of the machine's association to put back afterwards.
    m_backupPath = L"Software\\" + AfxGetApp()->m_strRegistryKey + L"\\HtmBackup";
    HKEY backup = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, m_backupPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                    KEY_ALL_ACCESS, nullptr, &backup, nullptr);
    // Copies all values and subkeys of the opened ".htm" key into the backup.
    RegCopyTreeW(key, nullptr, backup);
    RegCloseKey(backup);
    RegCloseKey(key);
}

// Removes whatever the test left, including the class key that SetOpenCommand points ".htm" at;
// with no original ".htm" nothing more is done. Otherwise the backup is copied into a fresh ".htm"
// key and then deleted from HKEY_CURRENT_USER.
CHtmAssociation::~CHtmAssociation() {
    DeleteClassesKey(kTestLinkClass);
    DeleteClassesKey(L".htm");
    if (!m_hadHtm)
        return;
    HKEY backup = nullptr;
    HKEY htm = nullptr;
    RegOpenKeyExW(HKEY_CURRENT_USER, m_backupPath, 0, KEY_READ, &backup);
    RegCreateKeyExW(HKEY_CLASSES_ROOT, L".htm", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                    nullptr, &htm, nullptr);
    RegCopyTreeW(backup, nullptr, htm);
    RegCloseKey(htm);
    RegCloseKey(backup);
    RegDeleteTreeW(HKEY_CURRENT_USER, m_backupPath);
    RegDeleteKeyW(HKEY_CURRENT_USER, m_backupPath);
}

void CHtmAssociation::Remove() {
    DeleteClassesKey(kTestLinkClass);
    DeleteClassesKey(L".htm");
}

// Clears both keys first, so no values from an earlier command or from the machine remain. The
// ".htm" default then names kTestLinkClass, whose shell\open\command default holds the command,
// the layout the shell reads to open a file type.
void CHtmAssociation::SetOpenCommand(const wchar_t* command) {
    Remove();
    SetDefaultValue(L".htm", kTestLinkClass);
    CString commandKey = CString(kTestLinkClass) + L"\\shell\\open\\command";
    SetDefaultValue(commandKey, command);
}
