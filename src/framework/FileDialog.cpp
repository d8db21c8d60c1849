/*
 * Builds the system's open or save dialog from a filter, a default extension and a starting path,
 * runs it over a buffer of the longest path size, and keeps the chosen path for GetPathName. The
 * constructor fills m_ofn once; DoModal fills the file buffer anew at each call.
 */
#include "framework/FileDialog.h"

#include "framework/Wnd.h"

#include <algorithm>

namespace {
// Room for the longest path the system takes, behind its long-path prefix.
constexpr size_t kPathChars = 32768;
} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpen(bOpenFileDialog), m_filter(lpszFilter ? lpszFilter : L""),
      m_defExt(lpszDefExt ? lpszDefExt : L""), m_path(lpszFileName ? lpszFileName : L"") {
    // The system wants the pairs apart by nulls, the list ended by two.
    for (wchar_t& ch : m_filter)
        if (ch == L'|')
            ch = L'\0';
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.lpstrDefExt = m_defExt.empty() ? nullptr : m_defExt.c_str();
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
}

INT_PTR CFileDialog::DoModal() {
    m_buffer.assign(kPathChars, L'\0');
    // Copies at most kPathChars - 1 characters of the starting path, so the buffer keeps at least
    // one null at its end; a 40000-character path, for example, is cut to 32767.
    m_buffer.replace(0, std::min(m_path.size(), kPathChars - 1), m_path, 0, kPathChars - 1);
    m_ofn.lpstrFile = m_buffer.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_buffer.size());
    const BOOL chosen = m_bOpen ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    m_ofn.lpstrFile = nullptr;
    if (!chosen)
        return IDCANCEL;
    // c_str stops at the first null, so only the chosen path is kept from the filled buffer.
    m_path = m_buffer.c_str();
    return IDOK;
}
