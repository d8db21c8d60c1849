// CIcon: an icon resource loaded at a size of the caller's choosing, so that the system picks the
// icon's own image of that size rather than shrinking a larger one; destroyed when it goes.
#pragma once

#include "framework/Afx.h"

class CIcon {
public:
    CIcon() = default;
    ~CIcon() { Destroy(); }
    CIcon(const CIcon&) = delete;
    CIcon& operator=(const CIcon&) = delete;

    // The application's icon `id` at size x size pixels; false when it cannot be loaded.
    BOOL Load(UINT id, int size);
    HICON GetSafeHandle() const { return m_hIcon; }
    operator HICON() const { return m_hIcon; }

private:
    void Destroy();

    HICON m_hIcon = nullptr;
};
