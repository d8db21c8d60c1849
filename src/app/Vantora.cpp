#include "app/Vantora.h"

#include "app/RequestWindow.h"
#include "app/RunningCopy.h"
#include "app/VantoraDlg.h"
#include "commandline/CommandLineUsage.h"
#include "framework/ComInitializer.h"
#include "menu/MenuEnvironment.h"

#include <shellapi.h>

namespace {
// A copy that has just started needs a moment for its window, more on a busy machine.
constexpr DWORD kFindRunningCopyMs = 20000;
// How long a busy running copy may take to answer a request.
constexpr DWORD kRequestAnswerMs = 10000;
// The exit code of a line that does not parse, and of a request the running copy refused.
constexpr int kRefused = 2;
constexpr int kGoOn = -1;

// The words after the program's name, as the shell split them.
std::vector<std::wstring> CommandLineWords() {
    std::vector<std::wstring> words;
    int count = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!argv)
        return words;
    for (int i = 1; i < count; ++i)
        words.emplace_back(argv[i]);
    ::LocalFree(argv);
    return words;
}

SYSTEMTIME LocalNow() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return now;
}

// What the line asks to be told rather than done: its error, or the accepted forms. Answers
// the exit code the process then ends with, or kGoOn.
int TellWhatTheLineAsks(const CommandLineParseResult& parsed) {
    if (!parsed.ok) {
        AfxMessageBox(CommandLineErrorText(parsed.error).c_str(), MB_OK | MB_ICONWARNING);
        return kRefused;
    }
    if (parsed.request.help) {
        AfxMessageBox(CommandLineUsageText().c_str(), MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    return kGoOn;
}
} // namespace

CVantoraApp theApp;

BOOL CVantoraApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();
    SetRegistryKey(L"Brisko Inc.");
    SetIconVariantDrawing(0);
    const std::vector<std::wstring> words = CommandLineWords();
    const CommandLineParseResult parsed = ParseCommandLine(words, LocalNow());
    if (const int exitCode = TellWhatTheLineAsks(parsed); exitCode != kGoOn) {
        m_nExitCode = exitCode;
        return FALSE;
    }
    // Held until the main window has gone: the first launch to own it is the running copy.
    CRunningCopy runningCopy;
    if (!parsed.request.newCopy && !runningCopy.Claim(kFindRunningCopyMs) &&
        runningCopy.RequestWindow()) {
        m_nExitCode = HandOverToRunningCopy(runningCopy.RequestWindow(), words, parsed.request);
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
    // Made before the main window, so that setup finds a copy that is still starting; it
    // outlives the main window's handle.
    CRequestWindow requests(&dlg);
    requests.Create();
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
}

// With a time or a command the running copy does the work; without, a second launch opens no
// second window: the one that runs comes forward, out of the tray if it is there.
int CVantoraApp::HandOverToRunningCopy(HWND requestWindow, const std::vector<std::wstring>& words,
                                       const CommandLineRequest& request) {
    const bool taken = request.HasWork()
                           ? CRequestWindow::SendWords(requestWindow, words, kRequestAnswerMs)
                           : CRequestWindow::SendBringForward(requestWindow, kRequestAnswerMs);
    return taken ? 0 : kRefused;
}
