// The text `Vantora list` writes: one line for every countdown, the main countdown first, then
// the named timers in the order they were made, each line tab-separated for scripts:
//   name <TAB> state <TAB> time left as h:mm:ss <TAB> the moment it ends as hh:mm
// The moment is empty when it is not counting down. Pure functions of the countdowns and the
// local time now.
#pragma once

#include "countdown/Countdown.h"
#include "timers/TimerList.h"

#include <windows.h>

#include <string>

namespace TimerListText {
// The main countdown's name in the list.
inline constexpr wchar_t kMainCountdownName[] = L"Countdown";

// "ready", "running", "stopped", "alerting" (zero came, alerting until Stop) or "counting on".
std::wstring StateOf(const CCountdown& countdown);
// "0:04:59"; below zero, counting on, "-0:01:23". Whole seconds, as the readout shows them.
std::wstring TimeLeft(long long leftMs);
// "17:30": the local moment it reaches zero, when it is counting down; empty otherwise.
std::wstring EndsAt(const CCountdown& countdown, const SYSTEMTIME& localNow);
// One line, ended by a line break.
std::wstring LineOf(const std::wstring& name, const CCountdown& countdown,
                    const SYSTEMTIME& localNow);
// Every line: the main countdown's, then each named timer's.
std::wstring ListText(const CCountdown& mainCountdown, const CTimerList& timers,
                      const SYSTEMTIME& localNow);
} // namespace TimerListText
