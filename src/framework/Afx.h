// The platform headers and the few constants every part of the class layer shares.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <mmsystem.h>

#include <cassert>

// Preconditions are checked in debug builds only; release builds carry on as the platform does.
#ifdef NDEBUG
#define ASSERT(expr) ((void)0)
#define VERIFY(expr) ((void)(expr))
#else
#define ASSERT(expr) assert(expr)
#define VERIFY(expr) assert(expr)
#endif

// Command routing codes: execute a command, or ask its update handler for its state.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// Commands and strings the class layer itself knows about.
constexpr UINT ID_APP_EXIT = 0xE141;
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;
