// The system's file dialog for choosing a file whose path the program keeps (an alert's sound, a
// program to run at zero): it opens in the folder of the file typed so far, with its name ready,
// else in a folder the caller gives, and leaves the program's current folder as it was.
#pragma once

#include "framework/String.h"

class CWnd;

namespace FileChooser {
// What is being chosen.
struct Kind {
    const wchar_t* title;
    const wchar_t* filter;    // "Name (*.ext)|*.ext|...||"
    const wchar_t* extension; // added to a name typed without one
    CString fallbackFolder;   // when the typed file's folder is not there; empty: the dialog's own
};

// The full path the user chose; empty when the dialog was cancelled.
CString Choose(CWnd* parent, const CString& typed, const Kind& kind);
} // namespace FileChooser
