// What every message loop of the program waits with.
#pragma once

#include <windows.h>

// Waits for the thread's next message; false only once WM_QUIT has come, with msg holding it.
// GetMessage answers an error (-1, or under Wine the failing status, a negative number) for a
// message it could not take in, such as a WM_COPYDATA of 2 MB or more sent from another process:
// that message is lost, and the loop goes on rather than ending the program without its settings
// stored.
bool NextMessage(MSG& msg);
