// FindOpenModal: the dialog of this thread that waits for the user while the windows it belongs
// to are disabled (the settings sheet, the About box, a message box), so that whatever would act
// behind its back can bring it forward instead.
#pragma once

#include <windows.h>

// The innermost open dialog of the calling thread other than except: visible and enabled, since
// its owners are disabled while it runs. Null when there is none.
HWND FindOpenModal(HWND except);
