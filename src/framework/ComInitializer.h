// CComInitializer: the thread's COM apartment for as long as the object lives. The shell's
// taskbar interface is a COM object; where COM cannot be started the program simply goes
// without it.
#pragma once

#include "framework/Afx.h"

#include <objbase.h>

class CComInitializer {
public:
    CComInitializer() : m_initialized(SUCCEEDED(::CoInitialize(nullptr))) {}
    ~CComInitializer() {
        if (m_initialized)
            ::CoUninitialize();
    }
    CComInitializer(const CComInitializer&) = delete;
    CComInitializer& operator=(const CComInitializer&) = delete;

    bool IsInitialized() const { return m_initialized; }

private:
    bool m_initialized;
};
