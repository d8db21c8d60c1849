// Where the acceptance tests run: the built program, and the build's own test prefix, the only
// one in which they may delete the program's settings.
#pragma once

#include <gtest/gtest.h>

#include <string>

// The built Vantora.exe, as a path Wine's programs reach.
std::wstring ProgramPath();
// Success when WINEPREFIX is the build's test prefix; otherwise a failure that says why the
// tests refuse to run elsewhere.
testing::AssertionResult InTestPrefix();
// Deletes the program's settings of the current user (the whole company key).
void DeleteProgramSettings();
