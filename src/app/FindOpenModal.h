// FindOpenModal: the dialog of this thread that waits for the user while the windows it belongs
// to are disabled (the settings sheet, the About box, a message box), so that whatever would act
// behind its back can bring it forward instead.
#pragma once

#include <windows.h>

// The innermost open dialog of the calling thread other than except: visible and enabled, since
// its owners are disabled while it runs. Null when there is none.
HWND FindOpenModal(HWND except);

// The tray icon and other programs' requests reach a window while a dialog of the program holds
// it disabled. Another dialog stacked on it, or an exit behind it that comes true only when it
// closes (and loses what the user then accepts), is no answer: the dialog that waits for the user
// comes forward instead. True then; false while the window is enabled.
bool BringOpenModalForward(HWND window);
