// CommandLineRequest: what one command line asks of the program, once parsed: the times to run
// (in seconds, times of day already turned into the time left until them), how many rounds, a
// command to the running copy, and the options. Plain data, shared by the first copy, the
// running copy that receives a second launch's words, and the main window that acts on it.
#pragma once

#include <string>
#include <vector>

enum class RequestCommand { None, Start, Stop, Toggle, Reset, Show, Exit, List, Close, Snooze };

struct CommandLineRequest {
    RequestCommand command = RequestCommand::None;
    std::vector<int> times; // seconds of each time, in the order given
    int rounds = 1;         // how many times the whole list runs
    bool paused = false;    // set the time, do not start
    bool tray = false;      // start hidden in the tray
    bool newCopy = false;   // start another copy even if one runs
    bool resume = false;    // started again by Windows: take back a kept countdown, nothing more
    bool help = false;
    bool version = false;
    // A named timer's request; all empty for the main countdown.
    std::wstring name;    // the timer's name, cleaned
    std::wstring message; // its own alert message; empty for "<name>: time is up."
    std::wstring sound;   // its own sound file; empty for the main setting
    int warnSeconds = -1; // its own warning before zero; -1 for the main setting
    std::wstring run;     // its own program to run at zero; empty for the main setting
    // Snooze: how long the alerting countdown waits before it alerts again.
    int snoozeSeconds = 300;

    // A time, a command or the tray: something for a running copy to do.
    bool HasWork() const { return !times.empty() || command != RequestCommand::None || tray; }
    // Stop, reset, exit, list, close and snooze act on a copy that runs, and so does a command on a
    // named timer without a time to start it with; with none running there is nothing to do.
    bool NeedsRunningCopy() const {
        return command == RequestCommand::Stop || command == RequestCommand::Reset ||
               command == RequestCommand::Exit || command == RequestCommand::List ||
               command == RequestCommand::Close || command == RequestCommand::Snooze ||
               (!name.empty() && times.empty() && command != RequestCommand::None);
    }
};
