// The system's file dialog for choosing an alert's WAV sound, as the Alerts page and the New
// Timer dialog offer it: it opens in the folder of the file typed so far (with its name ready),
// else in the system's sounds, and leaves the program's current folder as it was.
#pragma once

#include "framework/String.h"

class CWnd;

namespace SoundFileChooser {
// The full path the user chose; empty when the dialog was cancelled.
CString Choose(CWnd* parent, const CString& typed);
} // namespace SoundFileChooser
