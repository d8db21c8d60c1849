/*
 * Implements the single application object and the process-wide functions that find it through one
 * file-level pointer. AfxWinMain initializes the common controls, then calls InitInstance and runs
 * the message loop, returning ExitInstance's code. Each profile call opens its section key through
 * GetSectionKey, holds it in a scoped closer, and reads or writes one value, falling back to the
 * caller's default on any failure. Message boxes are owned by the main window's last active popup
 * and get an icon chosen from their buttons.
 */
#include "framework/WinApp.h"
#include "framework/MessageLoop.h"

#include "framework/Wnd.h"

#include <vector>

namespace {
CWinApp* s_pApp = nullptr; // the one application object of the process

// Closes a registry key when it leaves scope.
class RegKey {
public:
    // A null key is allowed and closes nothing, so a failed GetSectionKey can be wrapped directly.
    explicit RegKey(HKEY key) : m_key(key) {}
    ~RegKey() {
        if (m_key)
            RegCloseKey(m_key);
    }
    // Copies are deleted so that each key is closed exactly once.
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    HKEY get() const { return m_key; }

private:
    HKEY m_key;
};
} // namespace

// Only one application object may exist at a time, and the ASSERT catches a second one. With no
// name given, the title comes from the string table, and the profile name starts as the title.
CWinApp::CWinApp(const wchar_t* appName) : m_strAppName(appName) {
    ASSERT(s_pApp == nullptr);
    s_pApp = this;
    m_hInstance = GetModuleHandleW(nullptr);
    if (m_strAppName.IsEmpty())
        m_strAppName.LoadString(AFX_IDS_APP_TITLE);
    m_strProfileName = m_strAppName;
}

// Clears the pointer only while it still names this object, so an object registered later stays
// registered.
CWinApp::~CWinApp() {
    if (s_pApp == this)
        s_pApp = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

// Pumps messages until NextMessage reports the loop is over. ExitInstance's result then becomes
// the value that AfxWinMain returns.
int CWinApp::Run() {
    MSG msg;
    while (NextMessage(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    return 0;
}

// Only ID_APP_EXIT is handled here. Every other id, and any other code for that id, goes to the
// base class.
BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nID == ID_APP_EXIT) {
        if (nCode == CN_COMMAND)
            return RunCommand(pHandlerInfo, [this] { OnAppExit(); });
        if (nCode == CN_UPDATE_COMMAND_UI)
            return FALSE; // no update handler: the command stays enabled because it has one
    }
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Exit asks the main window to close, so that it stores what it keeps on the way out.
void CWinApp::OnAppExit() {
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
        m_pMainWnd->SendMessage(WM_CLOSE);
}

// Resets the profile name to the title, so sections land under Software, then the company key,
// then the title.
void CWinApp::SetRegistryKey(const wchar_t* company) {
    m_strRegistryKey = company;
    m_strProfileName = m_strAppName;
}

// Returns an open key that the caller must close, as the profile calls do with RegKey. It returns
// null when no company key is set, no section is named, or the key can be neither created nor
// opened. Example: company Co, profile Tool and section View give HKCU\Software\Co\Tool\View.
HKEY CWinApp::GetSectionKey(const wchar_t* section) {
    if (m_strRegistryKey.IsEmpty() || !section)
        return nullptr;
    CString path = L"Software\\" + m_strRegistryKey + L"\\" + m_strProfileName + L"\\" + section;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        // A key we may not write can still be read.
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return nullptr;
    }
    return key;
}

// The default is returned for a missing value, a value of another type, or a value that is not
// exactly four bytes. The result is unsigned, so a default of -1 comes back as 0xFFFFFFFF.
UINT CWinApp::GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue) {
    RegKey key(GetSectionKey(section));
    if (!key.get())
        return static_cast<UINT>(defaultValue);
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegQueryValueExW(key.get(), entry, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                         &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
        return static_cast<UINT>(defaultValue);
    return value;
}

// Stores the int's bits as a REG_DWORD, so -1 is stored as 0xFFFFFFFF.
BOOL CWinApp::WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value) {
    RegKey key(GetSectionKey(section));
    if (!key.get())
        return FALSE;
    DWORD data = static_cast<DWORD>(value);
    return RegSetValueExW(key.get(), entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                          sizeof(data)) == ERROR_SUCCESS;
}

// Asks for the size first, then reads into a buffer sized from it. The default is returned for a
// value of another type, or when the second read fails, for example because the value grew in
// between.
CString CWinApp::GetProfileString(const wchar_t* section, const wchar_t* entry,
                                  const wchar_t* defaultValue) {
    CString fallback(defaultValue);
    RegKey key(GetSectionKey(section));
    if (!key.get())
        return fallback;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return fallback;
    // Room for every stored byte, a stray odd one included, and for a terminator the stored
    // data may lack; only whole characters count.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 2, L'\0');
    DWORD bytes = size;
    if (RegQueryValueExW(key.get(), entry, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                         &bytes) != ERROR_SUCCESS)
        return fallback;
    // The terminator goes after the last whole character read. Example: 7 bytes gives a 5-element
    // buffer and puts the terminator at index 3.
    buffer[bytes / sizeof(wchar_t)] = L'\0';
    return CString(buffer.data());
}

BOOL CWinApp::WriteProfileString(const wchar_t* section, const wchar_t* entry,
                                 const wchar_t* value) {
    RegKey key(GetSectionKey(section));
    if (!key.get())
        return FALSE;
    if (!value)
        return RegDeleteValueW(key.get(), entry) == ERROR_SUCCESS;
    // The byte count includes the terminator, so "abc" is stored as 8 bytes.
    DWORD bytes = static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.get(), entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                          bytes) == ERROR_SUCCESS;
}

HICON CWinApp::LoadIcon(UINT id) const {
    return ::LoadIconW(m_hInstance, MAKEINTRESOURCEW(id));
}

HCURSOR CWinApp::LoadCursor(UINT id) const {
    return ::LoadCursorW(m_hInstance, MAKEINTRESOURCEW(id));
}

CWinApp* AfxGetApp() {
    return s_pApp;
}

HINSTANCE AfxGetInstanceHandle() {
    // Before any application object exists, this falls back to the executable's module handle.
    return s_pApp ? s_pApp->m_hInstance : GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    return AfxGetInstanceHandle();
}

CWnd* AfxGetMainWnd() {
    return s_pApp ? s_pApp->m_pMainWnd : nullptr;
}

int AfxMessageBox(const wchar_t* text, UINT type, UINT) {
    CWnd* main = AfxGetMainWnd();
    HWND owner = main ? main->GetSafeHwnd() : nullptr;
    // While a modal sheet or box is up the main window is disabled: own the box by that popup.
    if (owner)
        owner = GetLastActivePopup(owner);
    // The caption is the application title, or empty when no application object exists.
    CString caption = s_pApp ? s_pApp->m_strAppName : CString();
    // A box that names no icon gets the one that fits its buttons.
    if ((type & MB_ICONMASK) == 0) {
        UINT buttons = type & MB_TYPEMASK;
        // Example: MB_YESNO with no icon becomes MB_YESNO | MB_ICONQUESTION, and MB_RETRYCANCEL,
        // which is in neither list, gets MB_ICONSTOP.
        if (buttons == MB_OK || buttons == MB_OKCANCEL)
            type |= MB_ICONEXCLAMATION;
        else if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL)
            type |= MB_ICONQUESTION;
        else
            type |= MB_ICONSTOP;
    }
    return MessageBoxW(owner, text, caption, type);
}

// An id with no string shows a box with empty text, because LoadString leaves the text empty.
int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
    CString text;
    text.LoadString(stringId);
    return AfxMessageBox(text, type, helpId);
}

void AfxEnableControlContainer() {}

BOOL Enable3dControlsStatic() {
    return TRUE;
}

// The common controls are initialized before InitInstance, so the windows it creates can use their
// classes. With no application object the result is 1, and a failed InitInstance skips the loop
// and returns ExitInstance's code. The handle given by the system replaces the one the constructor
// took.
int AfxWinMain(HINSTANCE instance, int) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    app->m_hInstance = instance;
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}
