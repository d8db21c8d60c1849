// CRequestWindow: the running copy's own window for other processes. It is top-level and never
// shown, of a fixed class, so it is found whatever state the main window is in (shown, minimised,
// hidden in the tray, behind a modal dialog), and it gets the end of the session like any
// top-level window. It takes:
// - WM_CLOSE (setup and the uninstaller): the main window is closed as the user closes it, or,
//   while a dialog of the program is open, that dialog comes forward and nothing else happens;
// - WM_QUERYENDSESSION, WM_ENDSESSION: passed on, so the settings are kept at log-off even while
//   the main window, hidden in the tray, is not top-level and gets neither;
// - WM_COPYDATA (a second launch with work to do): the words of its command line, read again
//   here with the command-line grammar; `list` is answered with its text, sent back to the second
//   launch's reply window;
// - WM_BRING_FORWARD (a second launch without arguments): the main window comes forward.
#pragma once

#include "commandline/CommandLineRequest.h"
#include "framework/Wnd.h"

#include <functional>
#include <string>
#include <vector>

// What the running copy answers a second launch: the result of WM_COPYDATA and WM_BRING_FORWARD.
// NoAnswer is the second launch's own, when none came in time.
enum class RequestAnswer : LRESULT {
    Refused = 0,     // the main window would not do it now (it waits for a dialog), or not ours
    Taken = 1,       // done
    Unreadable = 2,  // not a whole request this copy can read (another version, or forged)
    NotReady = 3,    // the copy is starting or closing
    NoSuchTimer = 4, // a command for a named timer there is none of
    NoAnswer = -1,
};

class CRequestWindow : public CWnd {
public:
    static constexpr wchar_t kClassName[] = L"Vantora.RequestWindow";
    // The second launch's own window that `list` is answered to.
    static constexpr wchar_t kReplyClassName[] = L"Vantora.ReplyWindow";
    static constexpr UINT WM_BRING_FORWARD = WM_APP + 20;

    explicit CRequestWindow(CWnd* pMainWnd) : m_pMainWnd(pMainWnd) {}

    // Makes the window before the main window exists, so that setup can find a copy that is
    // starting. It takes requests of a second launch once the main window's loop runs.
    BOOL Create();

    // A second launch's request, taken by the main window: true when it did what it asks. Until
    // it is set, every request is refused.
    std::function<bool(const CommandLineRequest&)> m_takeRequest;
    // Whether a named timer of this name exists. A command for a named timer without a time to
    // start it with is answered NoSuchTimer when none does (unset: none does).
    std::function<bool(const std::wstring& name)> m_hasTimer;
    // The text `list` answers with (TimerListText::ListText); unset, `list` is refused.
    std::function<std::wstring()> m_listText;

    // What a second launch does: hands over its words, or asks for the main window. Each answers
    // what the running copy answered; none waits longer than limitMs for a busy copy.
    static RequestAnswer SendWords(HWND window, const std::vector<std::wstring>& words,
                                   DWORD limitMs);
    static RequestAnswer SendBringForward(HWND window, DWORD limitMs);
    // The same for words that ask for a text back (`list`): the text is the running copy's answer
    // when it answers Taken.
    static RequestAnswer SendWordsForText(HWND window, const std::vector<std::wstring>& words,
                                          DWORD limitMs, std::wstring& text);

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // Posted by Create: arrives once the main window is up and its loop runs.
    static constexpr UINT WM_MAIN_WINDOW_UP = WM_APP + 21;

    bool HasMainWindow() const;
    void OnMainWindowUp();
    void OnClose();
    void StopTakingRequests();
    void OnEndSession(WPARAM wParam, LPARAM lParam);
    LRESULT OnCopyData(HWND sender, const COPYDATASTRUCT* data);
    LRESULT ReplyWithList(HWND replyWindow) const;
    bool NamesNoTimer(const CommandLineRequest& request) const;
    LRESULT OnBringForward();

    CWnd* m_pMainWnd;
    bool m_bTakesRequests = false;
    bool m_bCloseAsked = false; // asked to close before the main window was up
};
