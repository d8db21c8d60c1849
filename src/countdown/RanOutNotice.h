// What the program says at start about a countdown that reached zero while the program was not
// running: "The countdown ran out at 14:05 while Vantora was closed.", with the date when that
// was not today.
#pragma once

#include <windows.h>

#include <string>

// Both times local; only the date of `now` counts. A named timer says its name in place of
// "The countdown": "Tea ran out at 14:05 while Vantora was closed."
std::wstring RanOutWhileClosedText(const SYSTEMTIME& ranOut, const SYSTEMTIME& now,
                                   const std::wstring& what = L"The countdown");

// The same for two UTC moments (FILETIMEs as one number), each shown in the local time of its
// own date. Empty when a moment cannot be shown.
std::wstring RanOutWhileClosedTextUtc(long long ranOutUtc, long long nowUtc,
                                      const std::wstring& what = L"The countdown");
