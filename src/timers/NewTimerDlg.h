// CNewTimerDlg: "New Timer": a name, a time in the command line's forms ("4m", "1:30",
// "until 17:30"), and optionally the timer's own message, sound file, warning before zero and
// program to run at zero.
// OK checks every field as the settings sheet does: a wrong one is named in a message box and
// gets the focus, and the dialog stays open. Its result is the request a command line
// "--name NAME TIME" would make, for the same handler.
#pragma once

#include "commandline/CommandLineParser.h"
#include "commandline/CommandLineRequest.h"
#include "framework/Dialog.h"

#include <functional>

class CNewTimerDlg : public CDialog {
public:
    explicit CNewTimerDlg(CWnd* parent = nullptr);

    // The local date and time an "until" time counts from, and how it is placed on the time
    // line; tests put their own here.
    std::function<SYSTEMTIME()> m_now = [] {
        SYSTEMTIME now{};
        ::GetLocalTime(&now);
        return now;
    };
    LocalToUtc m_toUtc = SystemLocalToUtc;

    // After OK: start the named timer with its time and its own choices.
    const CommandLineRequest& GetRequest() const { return m_request; }

    // The fields as typed; set before DoModal to fill them.
    CString m_strName;
    CString m_strTime;
    CString m_strMessage;
    CString m_strSound;
    CString m_strWarning;
    CString m_strRun;

    // A timer's own message is one line of the balloon, as long as the command line takes it.
    static constexpr int kMaxMessageChars = static_cast<int>(CommandLineLimits::kMaxMessageChars);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

private:
    void OnBrowse();
    void OnRunBrowse();
    // The seconds a field's text gives as one time of the command line's forms; else the
    // field is named with what is wrong and the exchange stops.
    int ReadOneTime(CDataExchange* pDX, const CString& text, const wchar_t* field, bool untilToo);
    [[noreturn]] static void Refuse(CDataExchange* pDX, const CString& text);

    CommandLineRequest m_request;
};
