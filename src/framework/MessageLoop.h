// What every message loop of the program waits with.
#pragma once

#include <windows.h>

// Waits for the thread's next message; false only once WM_QUIT has come, with msg holding it.
// GetMessage answers -1 for a message it could not take in (a sent WM_COPYDATA of megabytes from
// another process, under Wine): that message is lost, and the loop goes on rather than ending
// the program without its settings stored.
bool NextMessage(MSG& msg);
