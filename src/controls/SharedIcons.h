// SharedIcons: the program's own icons, each at a size its caller asks for, loaded once and kept
// for the rest of the process. The link buttons of every window show the same few icons; loaded
// per button, they were made and destroyed again with each window, and under Wine 8 every icon
// made from a module's resource and destroyed again leaves behind a copy of that module's path
// (some 100 bytes of the process's own heap, never freed): a program that opens and closes timer
// windows all day grew by that much three times for each window. Shared, the icons are made
// once for each size and nothing is left behind by a window that goes.
#pragma once

#include "framework/Afx.h"

#include <cstddef>

namespace SharedIcons {
// The application's icon `id` at size x size pixels, the same handle for every call with the same
// id and size; null when it cannot be loaded (and tried again at the next call). The icon belongs
// to this store: its callers never destroy it.
HICON Get(UINT id, int size);
// How many icons the store holds: one for each id and size asked for so far.
size_t Count();
} // namespace SharedIcons
