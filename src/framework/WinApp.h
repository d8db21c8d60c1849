// CWinApp: the one application object. It owns the program's instance handle, its title, the
// main window pointer and the per-user profile in the registry, and takes the commands that no
// window handled (ID_APP_EXIT).
#pragma once

#include "framework/Object.h"
#include "framework/String.h"

class CWnd;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const wchar_t* appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Profile under HKEY_CURRENT_USER\Software\<registry key>\<profile name>. A section that
    // holds a backslash is a path of nested keys. Missing keys are made on read and write.
    void SetRegistryKey(const wchar_t* company);
    UINT GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue);
    BOOL WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value);
    CString GetProfileString(const wchar_t* section, const wchar_t* entry,
                             const wchar_t* defaultValue = nullptr);
    // A null value deletes the entry.
    BOOL WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value);
    HKEY GetSectionKey(const wchar_t* section);

    HICON LoadIcon(UINT id) const;
    HCURSOR LoadCursor(UINT id) const;

    HINSTANCE m_hInstance = nullptr;
    CString m_strAppName;     // the application title, string 57344 unless given
    CString m_strRegistryKey; // the company key set by SetRegistryKey
    CString m_strProfileName; // the key below the company key
    CWnd* m_pMainWnd = nullptr;

protected:
    void OnAppExit();
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
CWnd* AfxGetMainWnd();

// A message box owned by the main window, captioned with the application title.
int AfxMessageBox(const wchar_t* text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = 0);

// The program runs on Windows versions whose controls are always three-dimensional and which
// host no ActiveX controls here; these keep the start-up sequence readable and do nothing.
void AfxEnableControlContainer();
BOOL Enable3dControlsStatic();

// Entry point shared by the program and any host of the application object.
int AfxWinMain(HINSTANCE instance, int showCommand);
