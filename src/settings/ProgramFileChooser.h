// The system's file dialog for choosing a program to run at zero, as the Alerts page and the New
// Timer dialog offer it: programs first, opened in the folder of the program typed so far (with
// its name ready), and leaving the program's current folder as it was.
#pragma once

#include "framework/String.h"

class CWnd;

namespace ProgramFileChooser {
// The full path the user chose; empty when the dialog was cancelled.
CString Choose(CWnd* parent, const CString& typed);
} // namespace ProgramFileChooser
