// Ids of the tray suite's own resources. The test menu has the shape and commands of the
// program's tray menu under an id of its own, so the suite does not depend on the program's
// script and never clashes with it.
#pragma once

#define IDR_TEST_TRAYMENU 4252
#define IDR_TEST_NOTRAYMENU 4253 // a menu resource without any submenu
#define ID_TEST_RESTORE 1253
#define ID_TEST_MINIMISE 1254
#define ID_TEST_EXIT 1255
#define ID_TEST_ABOUT 1256
