// A key pressed in a control the way the keyboard delivers it to the focused control: the
// modifiers go down first, each with its own message and in the thread's key state, then the key
// goes down and up, then the modifiers come up.
#pragma once

#include <windows.h>

#include <initializer_list>

void PressKey(HWND control, std::initializer_list<UINT> modifiers, UINT key);

// A key message as the program's message loop hands it on to the window with the focus: first the
// PreTranslateMessage chain, which lets a window and its dialog manager act on it, then the window
// itself; then the messages it caused are pumped.
void PressKey(UINT message, WPARAM key, LPARAM flags);
