// CCountdownSteps: what happens along one countdown besides the time running down, with no
// window in sight: the warning before zero, zero itself and counting on after it. The main window
// tells it the time left at each tick of its clock and shows what it answers.
#pragma once

#include <string>

class CCountdownSteps {
public:
    // What one tick brought.
    enum class Step {
        Counting,   // nothing new: the time left goes on down
        Warned,     // the warning's mark was reached at this tick
        Expired,    // zero was reached at this tick
        CountingOn, // zero lies behind: the time since it goes on up
    };

    // Below this much left the countdown counts as run out: the readout shows no smaller step.
    static constexpr long long kExpiryMarginMs = 100;

    // How long before zero the warning comes; 0 for none. Taken from the next tick on.
    void SetWarning(long long warnMs) { m_warnMs = warnMs > 0 ? warnMs : 0; }
    // Whether the countdown goes on counting after zero.
    void SetCountOn(bool countOn) { m_bCountOn = countOn; }
    bool GetCountOn() const { return m_bCountOn; }

    // A new countdown over rangeMs: its warning may come again, if it is longer than the
    // warning; a countdown that starts inside the warning's span has none.
    void Rewind(long long rangeMs);

    // One tick: how much time is now left (negative past zero). A countdown stopped and started
    // again goes on where it was, so a warning given stays given.
    Step Tick(long long remainingMs);

    // Past zero and counting on, as set when zero came.
    bool IsCountingOn() const { return m_bCountingOn; }
    bool HasExpired() const { return m_bExpired; }
    // How long ago zero was, as of the last tick; 0 before zero.
    long long OverdueMs() const { return m_overdueMs; }

    // What the warning says: "N minutes left" for whole minutes, else "N seconds left", "1 minute
    // left" for one.
    static std::wstring WarningText(long long warnSeconds);

private:
    long long m_warnMs = 0;
    bool m_bCountOn = false;
    long long m_rangeMs = 0;
    bool m_bWarned = false;
    bool m_bExpired = false;
    bool m_bCountingOn = false;
    long long m_overdueMs = 0;
};
