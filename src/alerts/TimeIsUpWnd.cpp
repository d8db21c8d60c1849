#include "alerts/TimeIsUpWnd.h"

#include "framework/Dpi.h"
#include "resource.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>

namespace {
const wchar_t* const kColumnTitles[] = {L"Countdown", L"Ran out", L"Since"};
// The longest "ago" the column makes room for before one is shown: it keeps its width while the
// count goes on, rather than growing at each new unit.
const wchar_t kLongAgo[] = L"99 h 59 min ago";
// The space a list view leaves round the text of a cell, at 96 DPI.
constexpr int kCellPaddingAt96 = 16;

unsigned long long UtcNow() {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

RECT WorkAreaOf(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    const HMONITOR monitor = window ? ::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)
                                    : ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (!::GetMonitorInfoW(monitor, &info))
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    return info.rcWork;
}

bool IsOffered(unsigned minutes) {
    return std::find(std::begin(CTimeIsUpWnd::kSnoozeMinutes),
                     std::end(CTimeIsUpWnd::kSnoozeMinutes),
                     minutes) != std::end(CTimeIsUpWnd::kSnoozeMinutes);
}
} // namespace

CTimeIsUpWnd::CTimeIsUpWnd(Owner& owner) : CDialog(IDD_TIME_IS_UP, nullptr), m_owner(owner) {}

CTimeIsUpWnd::~CTimeIsUpWnd() {
    if (m_hWnd)
        DestroyWindow();
}

BOOL CTimeIsUpWnd::Create(CWnd* ownerWindow) {
    return CDialog::Create(IDD_TIME_IS_UP, ownerWindow);
}

void CTimeIsUpWnd::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TIMESUP_SNOOZE_TIME, m_cboSnoozeTime);
}

// The focus is not placed here: a hidden window that took it would become the active window, and
// the one the user types into would lose it.
BOOL CTimeIsUpWnd::OnInitDialog() {
    CDialog::OnInitDialog();
    ListView_SetExtendedListViewStyle(List(), LVS_EX_FULLROWSELECT);
    AddColumns();
    FillSnoozeChoices();
    m_nDpi = Dpi::ForWindow(m_hWnd);
    if (!m_rows.empty()) {
        RebuildList();
        ShowTexts();
    }
    FitColumns();
    return FALSE;
}

HWND CTimeIsUpWnd::List() const {
    return ::GetDlgItem(m_hWnd, IDC_TIMESUP_LIST);
}

void CTimeIsUpWnd::AddColumns() {
    for (int column = 0; column < kColumnCount; ++column) {
        LVCOLUMNW lvc{};
        lvc.mask = LVCF_TEXT | LVCF_SUBITEM;
        lvc.pszText = const_cast<wchar_t*>(kColumnTitles[column]);
        lvc.iSubItem = column;
        ListView_InsertColumn(List(), column, &lvc);
    }
}

void CTimeIsUpWnd::FillSnoozeChoices() {
    for (unsigned minutes : kSnoozeMinutes)
        m_cboSnoozeTime.AddString(
            (std::to_wstring(minutes) + (minutes == 1 ? L" minute" : L" minutes")).c_str());
    ShowSnoozeChoice();
}

void CTimeIsUpWnd::ShowSnoozeChoice() {
    if (!m_cboSnoozeTime.m_hWnd)
        return;
    const auto choice =
        std::find(std::begin(kSnoozeMinutes), std::end(kSnoozeMinutes), m_nSnoozeMinutes);
    m_cboSnoozeTime.SetCurSel(static_cast<int>(choice - std::begin(kSnoozeMinutes)));
}

void CTimeIsUpWnd::SetSnoozeMinutes(unsigned minutes) {
    m_nSnoozeMinutes = IsOffered(minutes) ? minutes : kDefaultSnoozeMinutes;
    ShowSnoozeChoice();
}

void CTimeIsUpWnd::SetRows(const std::vector<TimeIsUpRow>& rows) {
    const bool sameIds = SameIdsAsListed(rows);
    m_rows = rows;
    if (!m_hWnd)
        return;
    if (m_rows.empty())
        ShowWindow(SW_HIDE);
    if (!sameIds)
        RebuildList();
    ShowTexts();
}

void CTimeIsUpWnd::Refresh(unsigned long long nowUtc) {
    m_nowUtc = nowUtc;
    if (m_hWnd)
        ShowTexts();
}

bool CTimeIsUpWnd::SameIdsAsListed(const std::vector<TimeIsUpRow>& rows) const {
    return std::equal(rows.begin(), rows.end(), m_rows.begin(), m_rows.end(),
                      [](const TimeIsUpRow& a, const TimeIsUpRow& b) { return a.id == b.id; });
}

// The rows are listed anew in their order; those whose ids stay keep their selection.
void CTimeIsUpWnd::RebuildList() {
    const std::vector<int> selected = SelectedIds();
    const HWND list = List();
    ListView_DeleteAllItems(list);
    m_shown.assign(m_rows.size(), {});
    for (size_t index = 0; index < m_rows.size(); ++index) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(index);
        item.pszText = const_cast<wchar_t*>(L"");
        item.lParam = m_rows[index].id;
        const int at = ListView_InsertItem(list, &item);
        if (std::find(selected.begin(), selected.end(), m_rows[index].id) != selected.end())
            ListView_SetItemState(list, at, LVIS_SELECTED, LVIS_SELECTED);
    }
}

void CTimeIsUpWnd::ShowTexts() {
    const unsigned long long now = m_nowUtc ? m_nowUtc : UtcNow();
    bool widthsMayChange = false;
    for (size_t index = 0; index < m_rows.size() && index < m_shown.size(); ++index) {
        const TimeIsUpText::RowTexts texts = TimeIsUpText::Format(m_rows[index], now);
        TimeIsUpText::RowTexts& shown = m_shown[index];
        const int row = static_cast<int>(index);
        if (texts.name != shown.name || texts.ranOut != shown.ranOut)
            widthsMayChange = true;
        SetCellText(row, kName, texts.name);
        SetCellText(row, kRanOut, texts.ranOut);
        SetCellText(row, kAgo, texts.ago);
        if (texts.ago.size() > shown.ago.size())
            widthsMayChange = true;
        shown = texts;
    }
    if (widthsMayChange)
        FitColumns();
}

// Setting a cell's text repaints it: only a text that differs is set.
void CTimeIsUpWnd::SetCellText(int row, int column, const std::wstring& text) {
    wchar_t shown[256] = L"";
    ListView_GetItemText(List(), row, column, shown, static_cast<int>(std::size(shown)));
    if (text != shown)
        ListView_SetItemText(List(), row, column, const_cast<wchar_t*>(text.c_str()));
}

// The name and the moment take the width of their longest text or title; "since" keeps room
// for a long count, so that the columns stand still while it goes on.
void CTimeIsUpWnd::FitColumns() {
    const HWND list = List();
    ListView_SetColumnWidth(list, kName, LVSCW_AUTOSIZE_USEHEADER);
    ListView_SetColumnWidth(list, kRanOut, LVSCW_AUTOSIZE_USEHEADER);
    int agoWidth = std::max(ListView_GetStringWidth(list, kLongAgo),
                            ListView_GetStringWidth(list, kColumnTitles[kAgo]));
    for (const TimeIsUpText::RowTexts& shown : m_shown)
        agoWidth = std::max(agoWidth, ListView_GetStringWidth(list, shown.ago.c_str()));
    ListView_SetColumnWidth(list, kAgo, agoWidth + Dpi::Scale(list, kCellPaddingAt96));
    WidenForColumns();
}

// A long name, or a moment of another day that passed while the program was closed, may need
// more room than the list has: the window grows to the right, as far as its monitor allows, so
// that every row reads whole without scrolling. The buttons at the right go with the edge.
void CTimeIsUpWnd::WidenForColumns() {
    const HWND list = List();
    int columns = 0;
    for (int column = 0; column < kColumnCount; ++column)
        columns += ListView_GetColumnWidth(list, column);
    CRect listClient;
    ::GetClientRect(list, &listClient);
    CRect window;
    GetWindowRect(&window);
    const RECT workArea = WorkAreaOf(m_hWnd);
    const int room = (workArea.right - workArea.left) - window.Width();
    const int extra = std::min(columns - listClient.Width(), room);
    if (extra <= 0)
        return;
    for (int id : {IDC_TIMESUP_LIST, IDC_TIMESUP_NOTE})
        ResizeChild(id, extra, 0);
    for (int id : {IDC_TIMESUP_RESTART, IDC_TIMESUP_STOP})
        ResizeChild(id, 0, extra);
    SetWindowPos(nullptr, 0, 0, window.Width() + extra, window.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTimeIsUpWnd::ResizeChild(int id, int wider, int right) {
    const HWND child = ::GetDlgItem(m_hWnd, id);
    RECT place{};
    ::GetWindowRect(child, &place);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    ::SetWindowPos(child, nullptr, place.left + right, place.top, place.right - place.left + wider,
                   place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

std::vector<int> CTimeIsUpWnd::SelectedIds() const {
    std::vector<int> ids;
    if (!m_hWnd)
        return ids;
    const HWND list = List();
    for (int index = ListView_GetNextItem(list, -1, LVNI_SELECTED); index >= 0;
         index = ListView_GetNextItem(list, index, LVNI_SELECTED)) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = index;
        if (ListView_GetItem(list, &item))
            ids.push_back(static_cast<int>(item.lParam));
    }
    return ids;
}

std::vector<int> CTimeIsUpWnd::AllIds() const {
    std::vector<int> ids;
    for (const TimeIsUpRow& row : m_rows)
        ids.push_back(row.id);
    return ids;
}

std::vector<int> CTimeIsUpWnd::TargetIds() const {
    std::vector<int> ids = SelectedIds();
    return ids.empty() ? AllIds() : ids;
}

// Without rows there is nothing to act on: the window stays hidden.
void CTimeIsUpWnd::ShowOn(HWND countdownWindow) {
    if (!m_hWnd || m_rows.empty())
        return;
    if (!IsWindowVisible()) {
        CRect window;
        GetWindowRect(&window);
        const POINT corner =
            PlaceIn(WorkAreaOf(countdownWindow), SIZE{window.Width(), window.Height()});
        SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNOACTIVATE);
}

POINT CTimeIsUpWnd::PlaceIn(const RECT& workArea, SIZE size) {
    const LONG x = workArea.left + (workArea.right - workArea.left - size.cx) / 2;
    const LONG y = workArea.top + (workArea.bottom - workArea.top - size.cy) / 2;
    return POINT{std::max(workArea.left, x), std::max(workArea.top, y)};
}

// S and R act once the user is in the window, wherever the focus is in it, as the buttons'
// access keys do with Alt. While the drop-down is open its keys are its own.
bool CTimeIsUpWnd::TakeKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || (msg.hwnd != m_hWnd && !::IsChild(m_hWnd, msg.hwnd)))
        return false;
    if (::GetKeyState(VK_CONTROL) < 0 || m_cboSnoozeTime.GetDroppedState())
        return false;
    switch (msg.wParam) {
    case 'S':
        Snooze();
        return true;
    case 'R':
        Restart();
        return true;
    default:
        return false;
    }
}

BOOL CTimeIsUpWnd::PreTranslateMessage(MSG* pMsg) {
    if (m_hWnd && TakeKey(*pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// Each action hands over the ids first: the owner may change the rows, or end the window.
void CTimeIsUpWnd::Snooze() {
    m_owner.OnSnooze(TargetIds(), m_nSnoozeMinutes * 60);
}

void CTimeIsUpWnd::Restart() {
    m_owner.OnRestart(TargetIds());
}

void CTimeIsUpWnd::Stop() {
    m_owner.OnStop(TargetIds());
}

void CTimeIsUpWnd::CloseAll() {
    m_owner.OnCloseAll(AllIds());
}

BOOL CTimeIsUpWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_CLOSE:
        CloseAll();
        *pResult = 0;
        return TRUE;
    case WM_DPICHANGED:
        if (const auto change = Dpi::ReadChange(wParam, lParam))
            OnDpiChanged(change->dpi, &change->suggested);
        *pResult = 0;
        return TRUE;
    default:
        break;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CTimeIsUpWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nCode == CN_COMMAND) {
        switch (nID) {
        case IDC_TIMESUP_SNOOZE:
            return RunCommand(pHandlerInfo, [this] { Snooze(); });
        case IDC_TIMESUP_RESTART:
            return RunCommand(pHandlerInfo, [this] { Restart(); });
        case IDC_TIMESUP_STOP:
            return RunCommand(pHandlerInfo, [this] { Stop(); });
        default:
            break;
        }
    }
    if (nID == IDC_TIMESUP_SNOOZE_TIME && nCode == CBN_SELCHANGE) {
        return RunCommand(pHandlerInfo, [this] {
            const int choice = m_cboSnoozeTime.GetCurSel();
            if (choice >= 0 && choice < static_cast<int>(std::size(kSnoozeMinutes)))
                m_nSnoozeMinutes = kSnoozeMinutes[choice];
        });
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The window takes the suggested rectangle; its fonts and places are made anew for the new DPI,
// and the columns are fitted to the texts in the new font.
void CTimeIsUpWnd::OnDpiChanged(UINT dpi, const RECT* suggested) {
    m_dpiRescaler.Follow(m_hWnd, m_nDpi, dpi);
    CDpiRescaler::TakeSuggested(m_hWnd, suggested);
    FitColumns();
    Invalidate(TRUE);
}
