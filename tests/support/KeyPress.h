// A key pressed in a control the way the keyboard delivers it to the focused control: the
// modifiers go down first, each with its own message and in the thread's key state, then the key
// goes down and up, then the modifiers come up.
#pragma once

#include <windows.h>

#include <initializer_list>

void PressKey(HWND control, std::initializer_list<UINT> modifiers, UINT key);
