// The Alerts page of the settings sheet: a warning some seconds or minutes before zero, counting
// on after zero, the alert's sound (the program's own or a WAV file), keeping the computer awake
// while the countdown needs it, the time left shown in the tray icon, whether a countdown
// outlives the user's own closing of the program, a window that waits for the user at zero, and a
// program of the user's own run at zero. Like the other pages,
// it holds each value twice: committed (read by the main window, saved) and working (edited by
// the controls).
#pragma once

#include "framework/PropertyPage.h"
#include "settings/AlertSound.h"

#include "resource.h"

class CTimerSettingsTimerAlertsPropertyPage : public CPropertyPage {
public:
    enum { IDD = IDD_TIMER_ALERTS };
    // The warning's unit list, in list order.
    static constexpr int kUnitSeconds = 0;
    static constexpr int kUnitMinutes = 1;
    // The sound choices, in the order of their radio buttons.
    static constexpr int kSoundBuiltIn = 0;
    static constexpr int kSoundFile = 1;
    static constexpr int kMaxWarningAmount = 999;
    // Far beyond any real arguments; the system takes a whole command line of 32767.
    static constexpr int kMaxRunArgumentsChars = 1024;

    // Every value of the page; the check boxes as 0 or 1.
    struct Values {
        int warn = 0;
        int warnAmount = 1;
        int warnUnit = kUnitMinutes;
        int countOn = 0;
        int soundSource = kSoundBuiltIn;
        CString soundFile;
        int keepAwake = 1;
        int trayProgress = 1;
        int keepCountdown = 0;
        int timeUpWindow = 0;
        CString runPath; // empty: nothing runs at zero
        CString runArguments;
        // Not on the page: the snooze time the "Time is up" window offered last, in minutes.
        int snoozeMinutes = 5;
    };

    CTimerSettingsTimerAlertsPropertyPage();

    // Persistence in the application's registry profile.
    void LoadSettings(LPCTSTR section, LPCTSTR prefix);
    void SaveSettings();

    // The committed values.
    // How long before zero the warning comes, in seconds; 0 when it is off.
    int GetWarningSeconds() const;
    bool GetCountOn() const { return m_values.countOn != 0; }
    // The WAV file the alert plays; empty for the program's own sound.
    CString GetSoundFile() const;
    bool GetKeepAwake() const { return m_values.keepAwake != 0; }
    bool GetTrayProgress() const { return m_values.trayProgress != 0; }
    // Whether closing the program keeps a countdown that is not ready for the next start, as a
    // crash or the end of the session does.
    bool GetKeepCountdown() const { return m_values.keepCountdown != 0; }
    // Whether a window that waits for the user shows at zero, besides the sound and the balloon.
    bool GetTimeUpWindow() const { return m_values.timeUpWindow != 0; }
    // The program to run at zero, as a full path; empty when nothing runs.
    CString GetRunPath() const { return m_values.runPath; }
    // Its arguments as the user typed them.
    CString GetRunArguments() const { return m_values.runArguments; }
    // The snooze time chosen last in the "Time is up" window, as the profile holds it (that window
    // takes only the times it offers).
    int GetSnoozeMinutes() const { return m_values.snoozeMinutes; }
    // A new choice there is kept at once, as an accepted value of the page would be.
    void KeepSnoozeMinutes(int minutes);

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void OnCancel() override;

    // Where the values were loaded from; empty until they are.
    CString m_strProfileSection;
    CString m_strValuePrefix;
    Values m_values;    // committed
    Values m_dlgValues; // working
    // Each value as this copy last read it from the profile or wrote it there; saving writes only
    // what differs or what the profile lacks.
    Values m_storedValues;
    // What the Play button plays.
    CAlertSound m_preview;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void OnWarnClicked();
    void OnSoundSourceClicked();
    void OnSoundFileLeft();
    void OnBrowse();
    void OnRunBrowse();
    // Names a program path that cannot run and stops the exchange; a path is taken whole.
    static void ValidateRunPath(CDataExchange* pDX, CString& path);
    void OnPlay();
    void EnableControls();
    // Has the chosen file checked, away from the page's thread, and says on the page when the
    // built-in sound will play instead; the answer comes as a message.
    void ShowSoundFileState();
    void OnSoundFileChecked(WPARAM ticket, CAlertSound::FileState state);
    void ShowSoundFileText(const wchar_t* text);

private:
    // The path whose check was asked for last, and the ticket of that check: an answer to an
    // earlier one is out of date.
    CString m_strCheckedFile;
    WPARAM m_nCheckTicket = 0;

    CString ValueName(const wchar_t* format) const;
    void SaveValue(const wchar_t* format, int value, int& stored);
};
