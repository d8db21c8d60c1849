#include "commandline/CommandLineUsage.h"

std::wstring CommandLineUsageText() {
    return L"Usage: Vantora [command] [options] [time...]\n"
           L"\n"
           L"A time runs from 1 second to 23:59:59:\n"
           L"  25                    a bare number is minutes\n"
           L"  5:30   1:30:00        m:ss and h:mm:ss\n"
           L"  90s  25m  1h30m  1.5h  1h 30m  5 minutes 30 seconds\n"
           L"  1h23   1h 23          a bare number after a unit is the next smaller one\n"
           L"  until 17:30   @17:30   until 5:30pm   until 5pm\n"
           L"                        a time of day; one already past means tomorrow\n"
           L"Several times run one after another, each with its own alert:\n"
           L"  Vantora 25m 5m --rounds 4\n"
           L"\n"
           L"Commands to the running copy: start, stop, toggle, reset, show, exit\n"
           L"\n"
           L"Options (also written /name):\n"
           L"  --paused      set the time, do not start\n"
           L"  --tray        start hidden in the tray\n"
           L"  --rounds N    run the times N times over (1 to 99)\n"
           L"  --new         start another copy even if one runs\n"
           L"  --resume      take back a countdown kept when Vantora ended; Windows starts\n"
           L"                Vantora so after restarting for updates\n"
           L"  --help, /?    show this text\n"
           L"  --version     show the version\n";
}

std::wstring CommandLineErrorText(const std::wstring& error) {
    return error + L"\n\n" + CommandLineUsageText();
}
