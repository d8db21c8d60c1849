// Paths of the build machine, which the build hands to the tests as compile definitions.
#pragma once

#include <string>

// A path of the build machine, as Wine's programs reach it.
std::wstring BuildMachinePath(const char* path);
