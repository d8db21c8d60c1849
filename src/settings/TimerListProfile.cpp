/*
 * Keeps named timers in the profile, one subsection per timer, and reads them back as outside
 * input. ReadKeptTimers lists the subsections, turns each name into an id, then reads them one by
 * one, deleting any that fails ReadTimer, IsSound, the name check or the limit. WriteKeptTimer
 * clears a subsection and rewrites it with the name last, calling WriteKeptTimerState for the
 * countdown and place.
 */
#include "settings/TimerListProfile.h"

#include "commandline/CommandLineParser.h"
#include "settings/CountdownRecordProfile.h"
#include "settings/RegistryValues.h"
#include "timers/TimerName.h"
#include "timers/TimerTexts.h"

#include <algorithm>
#include <cwctype>

using namespace RegistryValue;

namespace {
const wchar_t kName[] = L"Name";
const wchar_t kSeconds[] = L"Seconds";
const wchar_t kMessage[] = L"Message";
const wchar_t kSound[] = L"Sound";
const wchar_t kWarnSeconds[] = L"WarnSeconds";
// Missing from profiles kept before a timer could have a program of its own: none then.
const wchar_t kRun[] = L"Run";
const wchar_t kLeft[] = L"WindowLeft";
const wchar_t kTop[] = L"WindowTop";
// The countdown's own first value: without it the timer stands ready at its time.
const wchar_t kCountdownState[] = L"State";

// Ids beyond this were never written by the program.
constexpr int kMaxId = 999999;

// True only when Clean accepts the text and leaves it unchanged; a text Clean would alter or
// refuse does not count.
bool IsSoundText(const std::wstring& text,
                 std::optional<std::wstring> (*clean)(const std::wstring&)) {
    const std::optional<std::wstring> cleaned = clean(text);
    return cleaned && *cleaned == text;
}

std::optional<int> IdOf(const std::wstring& subkey) {
    // Only the plain form of a number up to six digits: "3" gives 3, while "03", "0" and "" give
    // none, so TimerSection(id) names the same subsection again.
    if (subkey.empty() || subkey.size() > 6 || subkey.front() == L'0')
        return std::nullopt;
    for (wchar_t c : subkey)
        if (c < L'0' || c > L'9')
            return std::nullopt;
    return std::stoi(subkey);
}

std::vector<std::wstring> SubkeysOf(HKEY key) {
    std::vector<std::wstring> names;
    // Indexes run until ERROR_NO_MORE_ITEMS; an index that fails otherwise, such as a name too
    // long for the 256-character buffer, is passed over.
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD chars = 256;
        const LONG result =
            ::RegEnumKeyExW(key, index, name, &chars, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result == ERROR_SUCCESS)
            names.emplace_back(name, chars);
    }
    return names;
}

void DeleteSubkey(const std::wstring& subkey) {
    // RegDeleteTreeW removes the subsection together with every value in it.
    Key timers = OpenSection(kTimersSection);
    if (timers)
        ::RegDeleteTreeW(timers.get(), subkey.c_str());
}

// The timer's own program; none when the value is not there. A value that is there but no path
// the timer can have makes the timer no sound one, as any other bad value does.
std::optional<std::wstring> ReadRun(HKEY key) {
    // A missing Run reads as an empty program; a Run that is there but unreadable gives none, and
    // ReadTimer then drops the timer.
    if (!Exists(key, kRun))
        return std::wstring();
    return ReadText(key, kRun, TimerSound::kMaxChars);
}

// The countdown of a timer: none kept means ready at its time.
std::optional<CountdownRecord> ReadTimerCountdown(HKEY key, const std::wstring& section,
                                                  int seconds) {
    if (!Exists(key, kCountdownState)) {
        // The range is the timer's own time, as IsSound demands of every countdown.
        CountdownRecord ready;
        ready.rangeSeconds = seconds;
        return ready;
    }
    return ReadCountdownRecord(section.c_str());
}

std::optional<KeptTimerRecord> ReadTimer(int id) {
    const std::wstring section = TimerSection(id);
    Key key = OpenSection(section.c_str());
    if (!key)
        return std::nullopt;
    const std::optional<std::wstring> name = ReadText(key.get(), kName, TimerName::kMaxChars);
    const std::optional<int> seconds = ReadInt(key.get(), kSeconds);
    const std::optional<std::wstring> message =
        ReadText(key.get(), kMessage, TimerMessage::kMaxChars);
    const std::optional<std::wstring> sound = ReadText(key.get(), kSound, TimerSound::kMaxChars);
    const std::optional<int> warn = ReadInt(key.get(), kWarnSeconds);
    const std::optional<std::wstring> run = ReadRun(key.get());
    // Any one value missing or of the wrong type leaves the whole timer out.
    if (!name || !seconds || !message || !sound || !warn || !run)
        return std::nullopt;
    const std::optional<CountdownRecord> countdown =
        ReadTimerCountdown(key.get(), section, *seconds);
    if (!countdown)
        return std::nullopt;
    KeptTimerRecord timer;
    timer.id = id;
    timer.name = *name;
    timer.seconds = *seconds;
    timer.options = {*message, *sound, *warn, *run};
    timer.countdown = *countdown;
    // A place is a help, not a part of the timer: without one the window is placed afresh.
    const std::optional<int> left = ReadInt(key.get(), kLeft);
    const std::optional<int> top = ReadInt(key.get(), kTop);
    // A place needs both coordinates; one alone counts as none.
    if (left && top)
        timer.place = POINT{*left, *top};
    return timer;
}
} // namespace

bool KeptTimerRecord::IsSound() const {
    using namespace CommandLineLimits;
    const bool ownWarning = options.warnSeconds == -1 ||
                            (options.warnSeconds >= 0 && options.warnSeconds <= kMaxSeconds);
    // The id must lie within what IdOf can give, every text must pass its Clean unchanged, the
    // warning must be -1 or within 0 to kMaxSeconds, and the countdown must range over exactly the
    // timer's time.
    return id > 0 && id <= kMaxId && IsSoundText(name, TimerName::Clean) &&
           IsSoundText(options.message, TimerMessage::Clean) &&
           IsSoundText(options.sound, TimerSound::Clean) &&
           IsSoundText(options.run, TimerSound::Clean) && ownWarning && seconds >= kMinSeconds &&
           seconds <= kMaxSeconds && countdown.IsSound() && !countdown.HasPlan() &&
           countdown.rangeSeconds == seconds;
}

bool KeptTimerRecord::operator==(const KeptTimerRecord& other) const {
    // POINT has no ==, so each place becomes an optional pair: two absent places are equal, an
    // absent and a present one are not.
    const auto placeOf = [](const std::optional<POINT>& place) {
        return place ? std::optional<std::pair<LONG, LONG>>({place->x, place->y}) : std::nullopt;
    };
    return id == other.id && name == other.name && seconds == other.seconds &&
           options == other.options && placeOf(place) == placeOf(other.place) &&
           countdown == other.countdown;
}

std::wstring TimerSection(int id) {
    return std::wstring(kTimersSection) + L"\\" + std::to_wstring(id);
}

std::vector<KeptTimerRecord> ReadKeptTimers(size_t maxTimers) {
    std::vector<std::pair<int, std::wstring>> ids;
    {
        // The section key lives only in this block, closed before any timer's subsection is
        // opened.
        Key timers = OpenSection(kTimersSection);
        if (!timers)
            return {};
        // Every name is collected before any deletion, since deleting while enumerating by index
        // would shift later indexes.
        for (const std::wstring& subkey : SubkeysOf(timers.get())) {
            const std::optional<int> id = IdOf(subkey);
            if (id)
                ids.emplace_back(*id, subkey);
            else
                DeleteSubkey(subkey);
        }
    }
    // Sorted by id, so the lowest id wins a clash of names and the highest ids fall past
    // maxTimers.
    std::sort(ids.begin(), ids.end());
    std::vector<KeptTimerRecord> kept;
    for (const auto& [id, subkey] : ids) {
        const std::optional<KeptTimerRecord> timer = ReadTimer(id);
        const bool usedName =
            timer && std::any_of(kept.begin(), kept.end(), [&](const KeptTimerRecord& other) {
                return TimerName::Same(other.name, timer->name);
            });
        // With maxTimers 2 and sound timers 1, 4 and 7 of distinct names, 1 and 4 stay and 7's
        // subsection is deleted.
        if (timer && timer->IsSound() && !usedName && kept.size() < maxTimers)
            kept.push_back(*timer);
        else
            DeleteSubkey(subkey);
    }
    return kept;
}

// The timer's own values first and its name last: a subsection cut short by a kill lacks its
// name and is left out at the next start, never read as half of one timer.
bool WriteKeptTimer(const KeptTimerRecord& timer) {
    // Clearing first leaves no value from an earlier write, such as an old place or countdown
    // state, beside the new ones.
    DeleteKeptTimer(timer.id);
    const std::wstring section = TimerSection(timer.id);
    Key key = OpenSection(section.c_str());
    if (!key)
        return false;
    // The && chain stops at the first failed write, so the name is never written and the next read
    // deletes the subsection.
    return WriteInt(key.get(), kSeconds, timer.seconds) &&
           WriteText(key.get(), kMessage, timer.options.message) &&
           WriteText(key.get(), kSound, timer.options.sound) &&
           WriteInt(key.get(), kWarnSeconds, timer.options.warnSeconds) &&
           WriteText(key.get(), kRun, timer.options.run) && WriteKeptTimerState(timer) &&
           WriteText(key.get(), kName, timer.name);
}

bool WriteKeptTimerState(const KeptTimerRecord& timer) {
    const std::wstring section = TimerSection(timer.id);
    if (!WriteCountdownRecord(section.c_str(), timer.countdown))
        return false;
    Key key = OpenSection(section.c_str());
    if (!key)
        return false;
    // With no place, both coordinates are removed so an old place is not read back; the deletions'
    // results do not change the return.
    if (!timer.place) {
        ::RegDeleteValueW(key.get(), kLeft);
        ::RegDeleteValueW(key.get(), kTop);
        return true;
    }
    return WriteInt(key.get(), kLeft, timer.place->x) && WriteInt(key.get(), kTop, timer.place->y);
}

void DeleteKeptTimer(int id) {
    // The id's decimal form is the subsection name, the only form IdOf accepts.
    DeleteSubkey(std::to_wstring(id));
}

void DeleteAllKeptTimers() {
    Key timers = OpenSection(kTimersSection);
    if (!timers)
        return;
    // Names are again collected first and deleted afterwards, for the same index reason.
    for (const std::wstring& subkey : SubkeysOf(timers.get()))
        ::RegDeleteTreeW(timers.get(), subkey.c_str());
}
