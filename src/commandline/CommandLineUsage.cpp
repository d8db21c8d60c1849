/*
 * Builds the help text from a fixed table of rows, each an accepted form and what it means, and
 * pads every form with blanks to one column so the descriptions line up in a font of one width. A
 * row with an empty form indents its description to that column, continuing the row above it, and
 * a row that is empty on both sides gives a blank line. The error text puts the pointer to the
 * help after the message.
 */
#include "commandline/CommandLineUsage.h"

#include <string_view>

namespace {
// Where the second column starts: the forms are padded to it with blanks, so that the text
// reads as a table wherever it is shown in a font of one width (a console, the help box).
constexpr size_t kDescriptionColumn = 28;

// Both views point at string literals in kRows, so they stay valid for the whole run.
struct Row {
    std::wstring_view form;        // empty: the description is a line of its own
    std::wstring_view description; // empty: the form is a heading
};

// Rows print in this order. A description too long for one line goes on in the next row with an
// empty form.
constexpr Row kRows[] = {
    {L"Usage: Vantora [command] [options] [time...]", L""},
    {L"", L""},
    {L"Times, from 1 second to 23:59:59; several run one after another:", L""},
    {L"  25", L"a bare number is minutes"},
    {L"  5:30  1:30:00", L"m:ss and h:mm:ss"},
    {L"  90s  25m  1h30m  1h 30m", L"units: s, m, h (sec, min, hr...)"},
    {L"  5 minutes 30 seconds", L"units as words"},
    {L"  1h23  1h 23", L"after a unit, a bare number is the next"},
    {L"", L"smaller unit"},
    {L"  1.5h  1,5h  2.5s", L"to the nearest second"},
    {L"  until 17:30  @17:30", L"a time of day; one already past means"},
    {L"", L"tomorrow"},
    {L"  until 5pm  until 5:30pm", L"with am or pm"},
    {L"  until 9", L"the next of 9:00 and 21:00"},
    {L"  25m 5m --rounds 4", L"two times, four rounds of both"},
    {L"", L""},
    {L"Commands:", L""},
    {L"  start", L"start the countdown"},
    {L"  stop", L"stop it"},
    {L"  toggle", L"start or stop it"},
    {L"  reset", L"back to the whole time, stopped"},
    {L"  show", L"bring the window forward"},
    {L"  exit", L"close Vantora"},
    {L"  list", L"write every timer: name, state, time"},
    {L"", L"left, end (tab-separated)"},
    {L"  close --name NAME", L"end the named timer"},
    {L"  snooze [time]", L"alert again after the time, 5 minutes"},
    {L"", L"when none is given"},
    {L"", L"stop, reset, exit, list, close and snooze"},
    {L"", L"need Vantora running"},
    {L"", L""},
    {L"Named timers, beside the main countdown (at most 30):", L""},
    {L"  --name NAME 4m", L"start the timer NAME, or start it again"},
    {L"", L"with the new time"},
    {L"  stop --name NAME", L"start, stop, toggle, reset, show and"},
    {L"", L"snooze act on that timer"},
    {L"  --message TEXT", L"its own alert text (200 characters)"},
    {L"  --sound FILE.wav", L"its own sound"},
    {L"  --warn 1m", L"its own warning before zero"},
    {L"  --run PROGRAM", L"its own program to run at zero"},
    {L"", L""},
    {L"Options (also written /name):", L""},
    {L"  --paused", L"set the time, do not start"},
    {L"  --tray", L"go to the tray (start there)"},
    {L"  --rounds N", L"run the times N times over (1 to 99)"},
    {L"  --new", L"start another copy even if one runs"},
    {L"  --resume", L"take back a kept countdown; Windows"},
    {L"", L"starts Vantora so after its updates"},
    {L"  --help, /?", L"show this text"},
    {L"  --version", L"show the version"},
};
} // namespace

std::wstring CommandLineUsageText() {
    std::wstring text;
    for (const Row& row : kRows) {
        std::wstring line(row.form);
        if (!row.description.empty()) {
            // resize shortens as well as pads, so a form longer than 28 characters would lose its
            // end. For example, "  25" (4 characters) gets 24 blanks before "a bare number is
            // minutes".
            line.resize(kDescriptionColumn, L' ');
            line += row.description;
        }
        text += line + L"\n";
    }
    return text;
}

// The result is two lines with no final newline: the error, then kMoreHelp. An empty error leaves
// the first line empty.
std::wstring CommandLineErrorText(const std::wstring& error) {
    return error + L"\n" + kMoreHelp;
}
