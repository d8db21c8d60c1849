// CTimeIsUpWnd: the "Time is up" window, one for every countdown that is up. It lists them, a
// row each (name, when it ran out, how long ago), and offers Snooze (for the time chosen beside
// it), Restart and Stop for the selected rows, or for every row when none is selected. It keeps
// no countdown and acts on none: its owner says which are up (SetRows), moves the "ago" on
// (Refresh), and hears what the user asked. It comes up over other windows on the monitor of the
// countdown that ran out without taking the keyboard focus, and goes away once no row is left.
#pragma once

#include "alerts/TimeIsUpRow.h"
#include "alerts/TimeIsUpTexts.h"
#include "framework/ComboBox.h"
#include "framework/Dialog.h"
#include "framework/DpiRescaler.h"

#include <vector>

class CTimeIsUpWnd : public CDialog {
public:
    // What the user asks for the rows' countdowns, by their ids.
    struct Owner {
        virtual void OnSnooze(const std::vector<int>& ids, unsigned seconds) = 0;
        // The same time again.
        virtual void OnRestart(const std::vector<int>& ids) = 0;
        // As Stop does after zero.
        virtual void OnStop(const std::vector<int>& ids) = 0;
        // The close box or Escape: every row is stopped, as Stop would.
        virtual void OnCloseAll(const std::vector<int>& ids) = 0;

    protected:
        ~Owner() = default;
    };

    // The snooze times the drop-down offers, in minutes, and the one it starts with.
    static constexpr unsigned kSnoozeMinutes[] = {1, 5, 10, 15};
    static constexpr unsigned kDefaultSnoozeMinutes = 5;

    explicit CTimeIsUpWnd(Owner& owner);
    ~CTimeIsUpWnd() override;
    CTimeIsUpWnd(const CTimeIsUpWnd&) = delete;
    CTimeIsUpWnd& operator=(const CTimeIsUpWnd&) = delete;

    // Makes the window, hidden.
    BOOL Create(CWnd* ownerWindow = nullptr);

    // The countdowns that are up now, in the order to list them. A row keeps its selection while
    // its id stays. No rows: the window hides.
    void SetRows(const std::vector<TimeIsUpRow>& rows);
    const std::vector<TimeIsUpRow>& GetRows() const { return m_rows; }
    // Says how long ago each ran out at nowUtc (FILETIME ticks); only texts that change are set.
    void Refresh(unsigned long long nowUtc);

    // Shows the window over the others without activating it: the program the user types into
    // keeps the focus. A hidden window is first centred on the monitor of `countdownWindow` (the
    // window of the countdown that ran out; null: the primary monitor); one already shown stays
    // where the user may have moved it. Without rows it stays hidden.
    void ShowOn(HWND countdownWindow);

    // The snooze time chosen last, which the owner keeps in the profile; a time the drop-down
    // does not offer gives the default.
    unsigned GetSnoozeMinutes() const { return m_nSnoozeMinutes; }
    void SetSnoozeMinutes(unsigned minutes);

    // Where a window of `size` goes in `workArea`: centred, its top-left corner inside the area.
    static POINT PlaceIn(const RECT& workArea, SIZE size);

    // The ids the buttons act on now: the selected rows', or every row's when none is selected.
    std::vector<int> TargetIds() const;

    CComboBox m_cboSnoozeTime;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Enter presses the default button, Stop, or the button that has the focus.
    void OnOK() override {}
    // Escape is the close box.
    void OnCancel() override { CloseAll(); }

private:
    enum Column { kName, kRanOut, kAgo, kColumnCount };

    HWND List() const;
    void AddColumns();
    void FillSnoozeChoices();
    void ShowSnoozeChoice();
    void RebuildList();
    void ShowTexts();
    void SetCellText(int row, int column, const std::wstring& text);
    void FitColumns();
    void WidenForColumns();
    // Makes a control `wider` and moves it `right` by as many pixels.
    void ResizeChild(int id, int wider, int right);
    std::vector<int> SelectedIds() const;
    std::vector<int> AllIds() const;
    bool SameIdsAsListed(const std::vector<TimeIsUpRow>& rows) const;
    bool TakeKey(const MSG& msg);
    void Snooze();
    void Restart();
    void Stop();
    void CloseAll();
    void OnDpiChanged(UINT dpi, const RECT* suggested);

    Owner& m_owner;
    std::vector<TimeIsUpRow> m_rows;
    std::vector<TimeIsUpText::RowTexts> m_shown; // what the list shows of each row
    unsigned long long m_nowUtc = 0;             // the last Refresh's moment; 0 before one
    unsigned m_nSnoozeMinutes = kDefaultSnoozeMinutes;
    UINT m_nDpi = 0;
    CDpiRescaler m_dpiRescaler;
};
