// CNamedTimer: one named timer beside the main countdown: a stable id (its place in the profile),
// its name, its own countdown, and what it may have of its own: the message of its alert, its
// sound file, its warning before zero and the program run at its zero. Everything else follows the
// main settings. It also remembers where its window was, so that it comes back there. A plain
// object: its window and its alerts belong to the owner.
#pragma once

#include "countdown/Countdown.h"

#include <windows.h>

#include <optional>
#include <string>

// What a timer may have of its own; empty (or -1) follows the main settings.
struct NamedTimerOptions {
    std::wstring message; // empty: "<name>: time is up."
    std::wstring sound;   // a sound file; empty: the main setting's sound
    int warnSeconds = -1; // the warning before zero; -1: the main setting's
    std::wstring run;     // a program run at zero, without arguments; empty: the main setting's

    bool operator==(const NamedTimerOptions&) const = default;
};

// The main settings a timer follows where it has nothing of its own.
struct MainTimerSettings {
    bool continuous = false; // alert every second until Stop
    int warnSeconds = 0;     // 0: no warning
    bool countOn = false;    // count on past zero
};

class CNamedTimer {
public:
    CNamedTimer(int id, std::wstring name, int seconds, NamedTimerOptions options = {});

    int GetId() const { return m_nId; }
    const std::wstring& GetName() const { return m_strName; }
    const NamedTimerOptions& GetOptions() const { return m_options; }
    void SetOptions(NamedTimerOptions options);
    // The time it counts down from, in seconds.
    int GetSeconds() const { return m_countdown.GetRangeSeconds(); }

    // The text of its alert: its own message, or "<name>: time is up.".
    std::wstring AlertMessage() const;
    // Its own sound file; empty when the main setting's sound is played.
    const std::wstring& SoundFile() const { return m_options.sound; }
    // Its own program to run at zero; empty when the main setting's program runs.
    const std::wstring& ProgramAtZero() const { return m_options.run; }

    // Takes the main settings where the timer has nothing of its own; from its next zero on.
    void Follow(const MainTimerSettings& settings);

    // Counts down the given time from now, whatever it was doing: a restart with a new time.
    CCountdown::Event StartFor(int seconds, const CHighTime& now);

    CCountdown& Countdown() { return m_countdown; }
    const CCountdown& Countdown() const { return m_countdown; }

    // Where its window's top-left corner was, in screen coordinates; nothing before it was shown.
    const std::optional<POINT>& GetPlace() const { return m_place; }
    void SetPlace(POINT place) { m_place = place; }

private:
    int m_nId;
    std::wstring m_strName;
    NamedTimerOptions m_options;
    MainTimerSettings m_mainSettings;
    CCountdown m_countdown;
    std::optional<POINT> m_place;
};
