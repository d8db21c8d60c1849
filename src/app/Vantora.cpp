#include "app/Vantora.h"

#include "app/VantoraDlg.h"
#include "framework/ComInitializer.h"
#include "menu/MenuEnvironment.h"

CVantoraApp theApp;

BOOL CVantoraApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();
    SetRegistryKey(L"Brisko Inc.");
    SetIconVariantDrawing(0);
    // The main window's taskbar button is reached through COM, for the whole life of the window.
    CComInitializer com;
    {
        CVantoraDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
    }
    // No message pump of our own: returning FALSE ends the process.
    return FALSE;
}
