/*
 * Keeps two progress records: the one wanted and the one the button last showed. Clear,
 * ShowCounting, ShowPaused and ShowAlerting each build the wanted record through Want. Apply then
 * sends the shell only the parts that differ, and only while an interface exists. OnButtonCreated
 * swaps in a fresh interface and resets the shown record, so the whole wanted state is sent again.
 * Before the first button message, or when the interface cannot be made, Apply returns at once and
 * the wanted record waits.
 */
#include "tray/TaskbarProgress.h"

#include "tray/ShellMessageFilter.h"

#include <algorithm>

CTaskbarProgress::CreateTaskbarListFunction CTaskbarProgress::s_pfnCreateTaskbarList =
    CTaskbarProgress::CreateTaskbarList;

const UINT CTaskbarProgress::s_nButtonCreatedMsg =
    ::RegisterWindowMessageW(L"TaskbarButtonCreated");

ITaskbarList3* CTaskbarProgress::CreateTaskbarList() {
    ITaskbarList3* taskbarList = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_ITaskbarList3, reinterpret_cast<void**>(&taskbarList))))
        return nullptr;
    return taskbarList;
}

void CTaskbarProgress::AcceptButtonCreated(HWND window) {
    CShellMessageFilter::Allow(window, s_nButtonCreatedMsg);
}

void CTaskbarProgress::OnButtonCreated(HWND window) {
    // The old interface goes first, so a failed creation leaves none and Apply stays idle until
    // the next button message.
    m_taskbarList.reset();
    m_hWnd = window;
    std::unique_ptr<ITaskbarList3, ComRelease> taskbarList(s_pfnCreateTaskbarList());
    if (!taskbarList || FAILED(taskbarList->HrInit()))
        return;
    m_taskbarList = std::move(taskbarList);
    // A new button shows no progress, whatever the one before showed.
    m_shown = Progress{TBPF_NOPROGRESS, 0, 1};
    Apply();
}

void CTaskbarProgress::Clear(long long totalSeconds) {
    m_totalSeconds = static_cast<ULONGLONG>(std::max(totalSeconds, 0LL));
    Want(TBPF_NOPROGRESS, 0);
}

void CTaskbarProgress::ShowCounting(long long remainingSeconds) {
    long long total = static_cast<long long>(m_totalSeconds);
    // With a total of 60: remaining 45 gives passed 15, remaining 90 clamps to 0, and remaining -5
    // clamps to 60.
    long long passed = std::clamp(total - remainingSeconds, 0LL, total);
    Want(TBPF_NORMAL, static_cast<ULONGLONG>(passed));
}

void CTaskbarProgress::ShowPaused() {
    // Pausing keeps the countdown's value; from no progress or from the error state nothing
    // changes.
    if (m_wanted.state == TBPF_NORMAL)
        Want(TBPF_PAUSED, m_wanted.completed);
}

void CTaskbarProgress::ShowAlerting() {
    // Completed equals the total Want will use, max(total, 1), so the bar is full.
    Want(TBPF_ERROR, std::max<ULONGLONG>(m_totalSeconds, 1));
}

// A range of no seconds still gets a total of one, so the value is never a part of nothing.
void CTaskbarProgress::Want(TBPFLAG state, ULONGLONG completed) {
    m_wanted = Progress{state, completed, std::max<ULONGLONG>(m_totalSeconds, 1)};
    Apply();
}

void CTaskbarProgress::Apply() {
    if (!m_taskbarList || m_wanted == m_shown)
        return;
    if (m_wanted.state != m_shown.state)
        m_taskbarList->SetProgressState(m_hWnd, m_wanted.state);
    bool valueShown = m_wanted.state != TBPF_NOPROGRESS;
    // A value counts as already shown only if the button showed some value. After no progress it
    // is sent again even when the numbers match. Going from paused back to normal at the same
    // value sends only the state.
    bool valueKnown = m_shown.state != TBPF_NOPROGRESS && m_wanted.completed == m_shown.completed &&
                      m_wanted.total == m_shown.total;
    if (valueShown && !valueKnown)
        m_taskbarList->SetProgressValue(m_hWnd, m_wanted.completed, m_wanted.total);
    m_shown = m_wanted;
}
