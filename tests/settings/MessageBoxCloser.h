// CMessageBoxCloser: while it lives, every message box that comes up on this thread is read
// (text, caption, owner) and closed with its OK button, from a thread timer of its own. It runs
// even while a test step is itself waiting inside the box's modal loop, so a step may click
// something that raises a box and simply go on when the click returns.
#pragma once

#include "framework/String.h"

#include <vector>

struct SeenMessageBox {
    CString text;
    CString caption;
    HWND owner = nullptr;
};

class CMessageBoxCloser {
public:
    CMessageBoxCloser();
    ~CMessageBoxCloser();
    CMessageBoxCloser(const CMessageBoxCloser&) = delete;
    CMessageBoxCloser& operator=(const CMessageBoxCloser&) = delete;

    const std::vector<SeenMessageBox>& Seen() const { return m_seen; }
    void Forget() { m_seen.clear(); }

private:
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD);
    static BOOL CALLBACK CloseIfMessageBox(HWND hWnd, LPARAM lParam);

    UINT_PTR m_timer = 0;
    std::vector<SeenMessageBox> m_seen;
    std::vector<HWND> m_closing;
};
