// CFileDialog: the system's dialog for choosing a file to open, for a page that needs a path.
// The filter is written as pairs of "description|pattern|" ending in "||"; the chosen path may be
// as long as the system allows.
#pragma once

#include "framework/Afx.h"
#include "framework/String.h"

#include <commdlg.h>

#include <string>

class CWnd;

class CFileDialog {
public:
    CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK with a path chosen, IDCANCEL otherwise.
    INT_PTR DoModal();
    CString GetPathName() const { return CString(m_path.c_str()); }

    OPENFILENAMEW m_ofn{};

private:
    BOOL m_bOpen;
    std::wstring m_filter;
    std::wstring m_defExt;
    std::wstring m_path;
    std::wstring m_buffer;
};
