// The user's own program at zero: started once for each expiry of a countdown, never for the
// alerts that repeat, with the countdown's name and the moment it ran out in its environment. A
// named timer's own program runs in place of the Alerts page's "At zero, run:" (and without that
// program's arguments, which were written for it); without one, the page's program runs. One that
// cannot start is told in a balloon, and the alert goes on as usual.
#pragma once

#include "framework/String.h"

#include <string>

class CAlertBalloon;
class CVantoraDlg;

void RunProgramAtZero(CVantoraDlg& main, const std::wstring& countdownName, CAlertBalloon& balloon,
                      const CString& balloonTitle = L"Vantora",
                      const std::wstring& ownProgram = std::wstring());
