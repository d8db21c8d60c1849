// The user's own program at zero ("At zero, run:" on the Alerts page): started once for each
// expiry of a countdown, never for the alerts that repeat, with the countdown's name and the
// moment it ran out in its environment. One that cannot start is told in a balloon, and the
// alert goes on as usual.
#pragma once

#include "framework/String.h"

#include <string>

class CAlertBalloon;
class CVantoraDlg;

void RunProgramAtZero(CVantoraDlg& main, const std::wstring& countdownName, CAlertBalloon& balloon,
                      const CString& balloonTitle = L"Vantora");
