// CountdownTexts: how a countdown's state is told outside its readout: the tray icon's tip and
// the window's caption, each with the position in a plan of times when there is one.
#pragma once

#include "framework/String.h"

#include <string>
#include <vector>

namespace CountdownTexts {
inline constexpr wchar_t kTimerReady[] = L"Timer Ready!";
inline constexpr wchar_t kTimerUp[] = L"Timer Up!";

// "Current Timer: " and the state: "Timer Ready!", anything that begins with "Timer Up!" whole,
// else the first eight characters of a time (hours, minutes and seconds, without the
// milliseconds); then the plan's position, " (2/8)", when round is not empty.
CString TrayTip(const CString& state, const std::wstring& round);
// The state past zero, counting on: "Timer Up! 00:01:23 ago" for seconds since zero.
CString UpSince(long long seconds);
// "Vantora", with the plan's position when round is not empty: "Vantora (2/8)".
CString Caption(const std::wstring& round);
// A named timer's line in the tray tip: its name and time left, "Tea 3:12", "Tea 1:05:00";
// past zero the time since, "Tea -0:05".
std::wstring TimerTipLine(const std::wstring& name, long long remainingSeconds);
// The tip with a line for each timer after it, in the order given, as many whole lines as fit in
// maxChars.
CString WithTimerLines(const CString& tip, const std::vector<std::wstring>& lines, size_t maxChars);
} // namespace CountdownTexts
