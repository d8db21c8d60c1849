#include "app/Vantora.h"

#include "app/CommandLineAnswer.h"
#include "app/RequestWindow.h"
#include "app/RunningCopy.h"
#include "app/VantoraDlg.h"
#include "framework/ComInitializer.h"
#include "menu/MenuEnvironment.h"
#include "settings/AlertSound.h"
#include "timers/TimerListText.h"

#include <shellapi.h>

namespace {
// A copy that has just started needs a moment for its window, more on a busy machine.
constexpr DWORD kFindRunningCopyMs = 20000;
// How long a busy running copy may take to answer a request (the message of a copy that did
// not answer says so).
constexpr DWORD kRequestAnswerMs = 10000;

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

std::wstring FullPathOf(const std::wstring& file) {
    return CAlertSound::FullPath(CString(file.c_str())).str();
}
} // namespace

CVantoraApp theApp;

BOOL CVantoraApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();
    SetRegistryKey(L"Brisko Inc.");
    SetIconVariantDrawing(0);
    const std::vector<std::wstring> words =
        WithFullFilePaths(CommandLineWords(), LocalNow(), FullPathOf);
    const CommandLineParseResult parsed = ParseCommandLine(words, LocalNow());
    // Help, the version and a line that does not parse are told, and nothing else happens.
    if (const int exitCode = CommandLineAnswer::Answer(parsed);
        exitCode != CommandLineAnswer::kGoOn) {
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
    // No copy to stop, reset or end: opening one for it would do the opposite.
    if (parsed.request.NeedsRunningCopy() && !parsed.request.newCopy) {
        m_nExitCode = CommandLineAnswer::TellNotRunning();
        return FALSE;
    }
    RunMainWindow(parsed.request);
    // No message pump of our own: returning FALSE ends the process.
    return FALSE;
}

int CVantoraApp::ExitInstance() {
    CWinApp::ExitInstance();
    return m_nExitCode;
}

void CVantoraApp::RunMainWindow(const CommandLineRequest& request) {
    // The main window's taskbar button is reached through COM, for the whole life of the window.
    CComInitializer com;
    CVantoraDlg dlg;
    dlg.m_initialRequest = request;
    // Made before the main window, so that setup finds a copy that is still starting; it
    // outlives the main window's handle.
    CRequestWindow requests(&dlg);
    requests.m_takeRequest = [&dlg](const CommandLineRequest& later) {
        return dlg.TakeRequest(later);
    };
    requests.m_hasTimer = [&dlg](const std::wstring& name) {
        return dlg.m_namedTimers.m_list.Find(name) != nullptr;
    };
    requests.m_timersFull = [&dlg] {
        return dlg.m_namedTimers.m_list.Count() >= CTimerList::kMaxTimers;
    };
    requests.m_listText = [&dlg] {
        SYSTEMTIME now{};
        ::GetLocalTime(&now);
        return TimerListText::ListText(dlg.m_countdown, dlg.m_namedTimers.m_list, now);
    };
    requests.Create();
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
}

// With a time, a command or --tray the running copy does the work; without, a second launch
// opens no second window: the one that runs comes forward, out of the tray if it is there. What
// it does not do is told, never dropped without a word. Started again by Windows after the user
// had started a copy already, it leaves that copy as it is.
int CVantoraApp::HandOverToRunningCopy(HWND requestWindow, const std::vector<std::wstring>& words,
                                       const CommandLineRequest& request) {
    if (request.resume && request.times.empty() && request.command == RequestCommand::None)
        return 0;
    if (request.command == RequestCommand::List) {
        std::wstring list;
        const RequestAnswer answer =
            CRequestWindow::SendWordsForText(requestWindow, words, kRequestAnswerMs, list);
        return answer == RequestAnswer::Taken ? CommandLineAnswer::TellList(list)
                                              : CommandLineAnswer::TellNotDone(answer);
    }
    const RequestAnswer answer =
        request.HasWork() ? CRequestWindow::SendWords(requestWindow, words, kRequestAnswerMs)
                          : CRequestWindow::SendBringForward(requestWindow, kRequestAnswerMs);
    return answer == RequestAnswer::Taken ? 0
                                          : CommandLineAnswer::TellNotDone(answer, request.name);
}
