#include "app/Vantora.h"

#include "app/RequestWindow.h"
#include "app/RunningCopy.h"
#include "app/VantoraDlg.h"
#include "framework/ComInitializer.h"
#include "menu/MenuEnvironment.h"

namespace {
// A copy that has just started needs a moment for its window, more on a busy machine.
constexpr DWORD kFindRunningCopyMs = 20000;
// How long a busy running copy may take to answer a request.
constexpr DWORD kRequestAnswerMs = 10000;
} // namespace

CVantoraApp theApp;

BOOL CVantoraApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();
    SetRegistryKey(L"Brisko Inc.");
    SetIconVariantDrawing(0);
    CRunningCopy runningCopy;
    if (!runningCopy.Claim(kFindRunningCopyMs) && runningCopy.RequestWindow()) {
        m_nExitCode = HandOverToRunningCopy(runningCopy.RequestWindow());
        return FALSE;
    }
    RunMainWindow();
    // No message pump of our own: returning FALSE ends the process.
    return FALSE;
}

int CVantoraApp::ExitInstance() {
    CWinApp::ExitInstance();
    return m_nExitCode;
}

void CVantoraApp::RunMainWindow() {
    // The main window's taskbar button is reached through COM, for the whole life of the window.
    CComInitializer com;
    CVantoraDlg dlg;
    // Made before the main window, so that setup finds a copy that is still starting, and
    // destroyed after it.
    CRequestWindow requests(&dlg);
    requests.Create();
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
}

// A second launch opens no second window: the one that runs comes forward.
int CVantoraApp::HandOverToRunningCopy(HWND requestWindow) {
    return CRequestWindow::SendBringForward(requestWindow, kRequestAnswerMs) ? 0 : 1;
}
