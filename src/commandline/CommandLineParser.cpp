#include "commandline/CommandLineParser.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

using namespace CommandLineLimits;

namespace {
constexpr int kSecondsPerDay = 24 * 3600;
// Longer runs of digits say nothing a time could use; they only risk overflow.
constexpr size_t kMaxDigits = 9;

// Ordered so that a smaller unit compares less.
enum class Unit { None, Seconds, Minutes, Hours };

int SecondsOf(Unit unit) {
    switch (unit) {
    case Unit::Hours:
        return 3600;
    case Unit::Minutes:
        return 60;
    default:
        return 1;
    }
}

Unit NextSmaller(Unit unit) {
    return unit == Unit::Hours ? Unit::Minutes : Unit::Seconds;
}

std::optional<Unit> UnitNamed(std::wstring_view name) {
    struct Name {
        const wchar_t* text;
        Unit unit;
    };
    static const Name kNames[] = {
        {L"s", Unit::Seconds},       {L"sec", Unit::Seconds},     {L"secs", Unit::Seconds},
        {L"second", Unit::Seconds},  {L"seconds", Unit::Seconds}, {L"m", Unit::Minutes},
        {L"min", Unit::Minutes},     {L"mins", Unit::Minutes},    {L"minute", Unit::Minutes},
        {L"minutes", Unit::Minutes}, {L"h", Unit::Hours},         {L"hr", Unit::Hours},
        {L"hrs", Unit::Hours},       {L"hour", Unit::Hours},      {L"hours", Unit::Hours},
    };
    for (const Name& n : kNames)
        if (name == n.text)
            return n.unit;
    return std::nullopt;
}

std::optional<RequestCommand> CommandNamed(std::wstring_view name) {
    struct Name {
        const wchar_t* text;
        RequestCommand command;
    };
    static const Name kNames[] = {
        {L"start", RequestCommand::Start},   {L"stop", RequestCommand::Stop},
        {L"toggle", RequestCommand::Toggle}, {L"reset", RequestCommand::Reset},
        {L"show", RequestCommand::Show},     {L"exit", RequestCommand::Exit},
        {L"list", RequestCommand::List},     {L"close", RequestCommand::Close},
        {L"snooze", RequestCommand::Snooze},
    };
    for (const Name& n : kNames)
        if (name == n.text)
            return n.command;
    return std::nullopt;
}

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

bool IsLetter(wchar_t c) {
    return c >= L'a' && c <= L'z';
}

bool AllDigits(std::wstring_view text) {
    if (text.empty())
        return false;
    for (wchar_t c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

// Only ASCII letters mean anything here; other characters stay as they are and fail to match.
std::wstring Lower(std::wstring_view text) {
    std::wstring lower(text);
    for (wchar_t& c : lower)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return lower;
}

std::wstring Quoted(std::wstring_view text) {
    return L"\"" + std::wstring(text) + L"\"";
}

// A text of the user's in a message: one line, and not too long to read.
std::wstring Shown(const std::wstring& text) {
    constexpr size_t kShownChars = 20;
    std::wstring shown = text.substr(0, kShownChars);
    for (wchar_t& c : shown)
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029)
            c = L'?';
    return Quoted(shown + (text.size() > kShownChars ? L"..." : L""));
}

// The options whose value is a text of the user's: the value is the rest of the option's own
// argument, or else the whole next argument, blanks and all ("--message "Tea is ready"").
struct TextOption {
    const wchar_t* name;
    size_t maxChars;
};

constexpr TextOption kTextOptions[] = {
    {L"name", kMaxNameChars},     {L"message", kMaxMessageChars}, {L"sound", kMaxSoundChars},
    {L"warn", kMaxArgumentChars}, {L"run", kMaxRunChars},
};

const TextOption* TextOptionNamed(std::wstring_view name) {
    for (const TextOption& option : kTextOptions)
        if (name == option.name)
            return &option;
    return nullptr;
}

// The option a word names, without its "--" or "/"; empty for a word that is no option.
std::wstring OptionName(const std::wstring& lowerWord) {
    if (lowerWord.starts_with(L"--"))
        return lowerWord.substr(2);
    if (lowerWord.starts_with(L"/"))
        return lowerWord.substr(1);
    return std::wstring();
}

std::wstring LastWord(const std::wstring& text) {
    const size_t end = text.find_last_not_of(L" \t");
    if (end == std::wstring::npos)
        return std::wstring();
    const size_t start = text.find_last_of(L" \t", end);
    const size_t first = start == std::wstring::npos ? 0 : start + 1;
    return text.substr(first, end - first + 1);
}

// How long an argument may be: a time, an option or a command fit kMaxArgumentChars; one that
// holds a text option's value may be as long as that text, with room for blanks around it (the
// value itself is held to its length when it is read).
size_t LongestAllowed(const std::vector<std::wstring>& args, size_t index) {
    size_t allowed = kMaxArgumentChars;
    const std::wstring lower = Lower(args[index]);
    const size_t first = lower.find_first_not_of(L" \t");
    const size_t equals = lower.find(L'=');
    if (first != std::wstring::npos && equals != std::wstring::npos)
        if (const TextOption* option =
                TextOptionNamed(OptionName(lower.substr(first, equals - first))))
            allowed = std::max(allowed, equals + 1 + option->maxChars + kMaxArgumentChars);
    if (index > 0)
        if (const TextOption* option =
                TextOptionNamed(OptionName(LastWord(Lower(args[index - 1])))))
            allowed = std::max(allowed, option->maxChars + kMaxArgumentChars);
    return std::min(allowed, kLongestArgumentChars);
}

// Half the world writes a decimal comma: "1,5h" is "1.5h".
bool IsDecimalMark(wchar_t c) {
    return c == L'.' || c == L',';
}

// A number of digits, with a decimal fraction if it has one ("25", "1.5", "1,5"); advances `pos`.
std::optional<double> ReadNumber(std::wstring_view text, size_t& pos) {
    const size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    const size_t whole = pos - start;
    if (whole == 0 || whole > kMaxDigits)
        return std::nullopt;
    double value = std::stod(std::wstring(text.substr(start, whole)));
    if (pos < text.size() && IsDecimalMark(text[pos])) {
        const size_t fractionStart = ++pos;
        double scale = 0.1;
        while (pos < text.size() && IsDigit(text[pos])) {
            value += (text[pos] - L'0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == fractionStart || pos - fractionStart > kMaxDigits)
            return std::nullopt;
    }
    return value;
}

// Clock parts "5:30" or "1:30:00": the first part any number of digits, the others two digits
// each below 60.
std::optional<std::vector<int>> ReadClockParts(std::wstring_view text) {
    std::vector<int> parts;
    size_t start = 0;
    while (true) {
        const size_t colon = text.find(L':', start);
        const std::wstring_view part = text.substr(start, colon - start);
        const bool first = parts.empty();
        if (!AllDigits(part) || part.size() > (first ? 4u : 2u) || (!first && part.size() != 2))
            return std::nullopt;
        parts.push_back(std::stoi(std::wstring(part)));
        if (!first && parts.back() > 59)
            return std::nullopt;
        if (colon == std::wstring_view::npos)
            break;
        start = colon + 1;
    }
    return parts;
}

// One piece of a duration: a number with its unit, a bare number, or a unit word alone
// ("minutes" after "5").
struct Piece {
    std::optional<double> value;
    Unit unit = Unit::None;
};

// Splits a duration word into its pieces: "1h30m", "1h23", "90s", "1.5h", "25", "minutes".
std::optional<std::vector<Piece>> ReadPieces(std::wstring_view word) {
    std::vector<Piece> pieces;
    if (std::optional<Unit> unit = UnitNamed(word)) {
        pieces.push_back({std::nullopt, *unit});
        return pieces;
    }
    size_t pos = 0;
    while (pos < word.size()) {
        std::optional<double> value = ReadNumber(word, pos);
        if (!value)
            return std::nullopt;
        const size_t letters = pos;
        while (pos < word.size() && IsLetter(word[pos]))
            ++pos;
        Piece piece{value, Unit::None};
        if (pos > letters) {
            std::optional<Unit> unit = UnitNamed(word.substr(letters, pos - letters));
            if (!unit)
                return std::nullopt;
            piece.unit = *unit;
        }
        pieces.push_back(piece);
        // A bare number ends the word: "1h23" is fine, "1h23x" and "23 5" in one word are not.
        if (piece.unit == Unit::None && pos < word.size())
            return std::nullopt;
    }
    return pieces;
}

// The local clock the times of day count from. The time left is taken between two moments in
// UTC, each with its date, so that a night on which the clock is put forward or back counts
// the hour it gains or loses.
class LocalClock {
public:
    LocalClock(const SYSTEMTIME& now, LocalToUtc toUtc) : m_now(WholeSecond(now)), m_toUtc(toUtc) {}

    // The seconds until the next moment whose clock shows one of these seconds of the day. That
    // moment's own second, as now shows it, means a whole day, which is clamped to the longest
    // time there is; so is a day that the change of summer time makes longer.
    long long SecondsUntil(const std::vector<int>& secondsOfDay) const {
        // Where the zone cannot place a moment, the clock's own reading is all there is.
        std::optional<long long> next = Nearest(secondsOfDay, m_toUtc);
        if (!next)
            next = Nearest(secondsOfDay, AsItReads);
        return next ? std::min<long long>(*next, kMaxSeconds) : 0;
    }

private:
    static constexpr long long kTicksPerSecond = 10000000;

    static SYSTEMTIME WholeSecond(SYSTEMTIME time) {
        time.wMilliseconds = 0;
        return time;
    }

    static std::optional<long long> SecondsOf(const SYSTEMTIME& time) {
        FILETIME file{};
        if (!::SystemTimeToFileTime(&time, &file))
            return std::nullopt;
        const ULARGE_INTEGER ticks{{file.dwLowDateTime, file.dwHighDateTime}};
        return static_cast<long long>(ticks.QuadPart / kTicksPerSecond);
    }

    static std::optional<SYSTEMTIME> TimeOf(long long seconds) {
        ULARGE_INTEGER ticks{};
        ticks.QuadPart = static_cast<ULONGLONG>(seconds) * kTicksPerSecond;
        const FILETIME file{ticks.LowPart, ticks.HighPart};
        SYSTEMTIME time{};
        if (!::FileTimeToSystemTime(&file, &time))
            return std::nullopt;
        return time;
    }

    // The local date and time `daysAhead` days from today at the given second of the day.
    std::optional<SYSTEMTIME> OnDay(int daysAhead, int secondOfDay) const {
        const std::optional<long long> now = SecondsOf(m_now);
        if (!now)
            return std::nullopt;
        const long long midnight = *now - *now % kSecondsPerDay;
        return TimeOf(midnight + daysAhead * static_cast<long long>(kSecondsPerDay) + secondOfDay);
    }

    static bool AsItReads(const SYSTEMTIME& local, SYSTEMTIME& utc) {
        utc = local;
        return true;
    }

    // The seconds to the nearest of the moments ahead, or nothing when one cannot be placed.
    std::optional<long long> Nearest(const std::vector<int>& secondsOfDay, LocalToUtc toUtc) const {
        const std::optional<long long> now = UtcSeconds(m_now, toUtc);
        if (!now)
            return std::nullopt;
        std::optional<long long> nearest;
        for (int daysAhead : {0, 1})
            for (int ofDay : secondsOfDay) {
                const std::optional<long long> at = UtcSeconds(OnDay(daysAhead, ofDay), toUtc);
                if (!at)
                    return std::nullopt;
                if (*at > *now && (!nearest || *at - *now < *nearest))
                    nearest = *at - *now;
            }
        return nearest;
    }

    static std::optional<long long> UtcSeconds(const std::optional<SYSTEMTIME>& local,
                                               LocalToUtc toUtc) {
        SYSTEMTIME utc{};
        if (!local || !toUtc(*local, utc))
            return std::nullopt;
        return SecondsOf(utc);
    }

    const SYSTEMTIME m_now;
    const LocalToUtc m_toUtc;
};

// Where a file option stands among the arguments: from its option word to the end of its value.
struct FileOptionPlace {
    std::wstring option; // "sound" or "run"
    std::wstring file;   // the file as the request has it
    size_t firstArg = 0; // the argument of the option word, and where in it that word starts
    size_t start = 0;
    size_t lastArg = 0; // the argument of the value, and where in it the value ends
    size_t end = 0;
};

// Reads the line word by word into a request; the first fault ends it with a message naming the
// words at fault.
class Parser {
public:
    Parser(const SYSTEMTIME& now, LocalToUtc toUtc)
        : m_now(now), m_toUtc(toUtc), m_clock(now, toUtc) {}

    CommandLineParseResult Run(const std::vector<std::wstring>& args) {
        if (SplitWords(args) && ReadWords() && CloseTime() && CheckWhole()) {
            m_result.ok = true;
            m_result.error.clear();
        }
        return m_result;
    }

    // After a Run that parsed: where each file option and its value stand.
    const std::vector<FileOptionPlace>& FileOptionPlaces() const { return m_fileOptions; }

private:
    struct Word {
        std::wstring text;  // as given, for messages
        std::wstring lower; // for matching
        size_t arg = 0;     // the argument it came from
        size_t start = 0;   // where in that argument it starts
    };

    // A duration being put together from pieces while each unit is smaller than the one before.
    struct OpenTime {
        bool open = false;
        double seconds = 0;
        Unit last = Unit::None;
        bool hasBareNumber = false;
        std::wstring text;
    };

    bool Fail(const std::wstring& error) {
        m_result.error = error;
        return false;
    }

    bool SplitWords(const std::vector<std::wstring>& args) {
        if (args.size() > kMaxArguments)
            return Fail(L"More than " + std::to_wstring(kMaxArguments) + L" arguments.");
        m_args = args;
        for (size_t index = 0; index < args.size(); ++index) {
            const std::wstring& arg = args[index];
            if (const size_t allowed = LongestAllowed(args, index); arg.size() > allowed)
                return Fail(L"An argument of " + std::to_wstring(arg.size()) +
                            L" characters is too long (at most " + std::to_wstring(allowed) +
                            L"): " + Shown(arg));
            size_t pos = 0;
            while (pos < arg.size()) {
                while (pos < arg.size() && std::iswspace(arg[pos]))
                    ++pos;
                const size_t start = pos;
                while (pos < arg.size() && !std::iswspace(arg[pos]))
                    ++pos;
                if (pos > start) {
                    std::wstring text = arg.substr(start, pos - start);
                    m_words.push_back({text, Lower(text), index, start});
                }
            }
        }
        return true;
    }

    bool ReadWords() {
        for (m_next = 0; m_next < m_words.size();) {
            const Word& word = m_words[m_next++];
            const std::optional<RequestCommand> command = CommandNamed(word.lower);
            // Words of a duration stand together: an option or a command between them ends it.
            if ((IsOption(word.lower) || command) && !CloseTime())
                return false;
            bool read = false;
            if (IsOption(word.lower))
                read = ReadOption(word);
            else if (command)
                read = ReadCommand(word, *command);
            else if (word.lower == L"until" || word.lower.starts_with(L"@"))
                read = ReadTimeOfDay(word);
            else
                read = ReadDuration(word);
            if (!read)
                return false;
        }
        return true;
    }

    // ---- Options and commands ----

    static bool IsOption(const std::wstring& lower) {
        return lower.starts_with(L"--") || (lower.starts_with(L"/") && lower.size() > 1);
    }

    bool ReadOption(const Word& word) {
        std::wstring name = word.lower.substr(word.lower.starts_with(L"--") ? 2 : 1);
        std::optional<std::wstring> value;
        if (const size_t equals = name.find(L'='); equals != std::wstring::npos) {
            value = word.text.substr(word.text.size() - (name.size() - equals - 1));
            name.resize(equals);
        }
        if (name == L"?")
            name = L"help";
        if (TextOptionNamed(name)) {
            if (!m_optionsSeen.insert(name).second)
                return Fail(Quoted(word.text.substr(0, word.text.find(L'='))) +
                            L" is given twice.");
            return ReadTextOption(word, name, value.has_value());
        }
        static const std::set<std::wstring> kNames = {L"paused",  L"tray",   L"new",   L"help",
                                                      L"version", L"rounds", L"resume"};
        if (!kNames.contains(name))
            return Fail(L"Unknown option " + Quoted(word.text) + L".");
        if (!m_optionsSeen.insert(name).second)
            return Fail(Quoted(word.text) + L" is given twice.");
        CommandLineRequest& request = m_result.request;
        if (name == L"rounds")
            return ReadRounds(value);
        if (value)
            return Fail(Quoted(word.text) + L" takes no value.");
        if (name == L"paused")
            request.paused = true;
        else if (name == L"tray")
            request.tray = true;
        else if (name == L"new")
            request.newCopy = true;
        else if (name == L"resume")
            request.resume = true;
        else if (name == L"help")
            request.help = true;
        else
            request.version = true;
        return true;
    }

    // "--rounds 4" or "--rounds=4".
    bool ReadRounds(std::optional<std::wstring> value) {
        if (!value && m_next < m_words.size())
            value = m_words[m_next++].text;
        const std::wstring range =
            L"--rounds takes a number from 1 to " + std::to_wstring(kMaxRounds);
        if (!value)
            return Fail(range + L".");
        if (!AllDigits(*value) || value->size() > 2 || std::stoi(*value) < 1)
            return Fail(range + L", not " + Quoted(*value) + L".");
        m_result.request.rounds = std::stoi(*value);
        return true;
    }

    // ---- A named timer's options ----

    // The value of a text option: after "=" the rest of the option's own argument; else the next
    // word when the option's argument goes on, or the whole next argument.
    std::optional<std::wstring> TextValue(const Word& option, bool afterEquals) {
        if (afterEquals) {
            const std::wstring& arg = m_args[option.arg];
            SkipRestOf(option.arg);
            m_valueEnd = {option.arg, arg.size()};
            return arg.substr(arg.find(L'=', option.start) + 1);
        }
        if (m_next < m_words.size() && m_words[m_next].arg == option.arg) {
            const Word& value = m_words[m_next++];
            m_valueEnd = {option.arg, value.start + value.text.size()};
            return value.text;
        }
        // A blank argument is a blank value, not a way to skip to the next.
        const size_t valueArg = option.arg + 1;
        if (valueArg >= m_args.size())
            return std::nullopt;
        SkipRestOf(valueArg);
        m_valueEnd = {valueArg, m_args[valueArg].size()};
        return m_args[valueArg];
    }

    void SkipRestOf(size_t arg) {
        while (m_next < m_words.size() && m_words[m_next].arg == arg)
            ++m_next;
    }

    bool ReadTextOption(const Word& word, const std::wstring& name, bool afterEquals) {
        const std::optional<std::wstring> value = TextValue(word, afterEquals);
        CommandLineRequest& request = m_result.request;
        if (name == L"name") {
            const std::optional<std::wstring> clean =
                value ? TimerName::Clean(*value) : std::nullopt;
            if (!clean)
                return Fail(L"--name takes a name of 1 to " + std::to_wstring(kMaxNameChars) +
                            L" characters on one line" + Given(value));
            request.name = *clean;
        } else if (name == L"message") {
            const std::optional<std::wstring> clean =
                value ? TimerMessage::Clean(*value) : std::nullopt;
            if (!clean)
                return Fail(L"--message takes a text of at most " +
                            std::to_wstring(kMaxMessageChars) + L" characters on one line" +
                            Given(value));
            request.message = *clean;
        } else if (name == L"sound") {
            const std::optional<std::wstring> clean =
                value ? TimerSound::Clean(*value) : std::nullopt;
            if (!clean || clean->empty())
                return Fail(L"--sound takes a sound file of at most " +
                            std::to_wstring(kMaxSoundChars) + L" characters" + Given(value));
            request.sound = *clean;
            NoteFileOption(word, name, *clean);
        } else if (name == L"run") {
            const std::optional<std::wstring> clean =
                value ? TimerSound::Clean(*value) : std::nullopt;
            if (!clean || clean->empty())
                return Fail(L"--run takes a program of at most " + std::to_wstring(kMaxRunChars) +
                            L" characters" + Given(value));
            request.run = *clean;
            NoteFileOption(word, name, *clean);
        } else {
            const std::optional<int> seconds = value ? WarningSeconds(*value) : std::nullopt;
            if (!seconds)
                return Fail(L"--warn takes a time from 1 second to 23:59:59" + Given(value));
            request.warnSeconds = *seconds;
        }
        return true;
    }

    void NoteFileOption(const Word& option, const std::wstring& name, const std::wstring& file) {
        m_fileOptions.push_back(
            {name, file, option.arg, option.start, m_valueEnd.first, m_valueEnd.second});
    }

    // ", not "x"." or "." when there was no value to show.
    static std::wstring Given(const std::optional<std::wstring>& value) {
        return value ? L", not " + Shown(*value) + L"." : L".";
    }

    // "1m", "90s", "1:30": one time as the grammar reads it; a time of day means nothing here.
    std::optional<int> WarningSeconds(const std::wstring& value) const {
        const std::wstring lower = Lower(value);
        if (lower.find(L"until") != std::wstring::npos || lower.find(L'@') != std::wstring::npos)
            return std::nullopt;
        const CommandLineParseResult warning = Parser(m_now, m_toUtc).Run({value});
        const CommandLineRequest& request = warning.request;
        if (!warning.ok || request.times.size() != 1 || request.command != RequestCommand::None ||
            request.tray || request.paused || request.newCopy || request.resume || request.help ||
            request.version || request.rounds != 1 || !request.name.empty() ||
            !request.message.empty() || !request.sound.empty() || request.warnSeconds >= 0)
            return std::nullopt;
        return request.times.front();
    }

    bool ReadCommand(const Word& word, RequestCommand command) {
        if (m_result.request.command != RequestCommand::None)
            return Fail(Quoted(word.text) + L" is a second command; give one at most.");
        m_result.request.command = command;
        m_commandWord = word.text;
        return true;
    }

    // ---- Times of day ----

    // "until 17:30", "@17:30", "until 5:30pm", "until 5 pm", "@ 5pm".
    bool ReadTimeOfDay(const Word& word) {
        if (!CloseTime())
            return false;
        std::wstring text = word.text;
        std::wstring clock = word.lower == L"until" ? L"" : word.lower.substr(1);
        if (clock.empty()) {
            if (m_next >= m_words.size())
                return Fail(Quoted(word.text) + L" needs a time of day after it.");
            clock = m_words[m_next].lower;
            text += L" " + m_words[m_next++].text;
        }
        if (m_next < m_words.size() &&
            (m_words[m_next].lower == L"am" || m_words[m_next].lower == L"pm")) {
            clock += m_words[m_next].lower;
            text += L" " + m_words[m_next++].text;
        }
        std::optional<std::vector<int>> readings = SecondsOfDay(clock);
        if (!readings)
            return Fail(Quoted(text) + L" is not a time of day.");
        return AddTime(m_clock.SecondsUntil(*readings), text);
    }

    // "17:30", "5:30pm", "5pm", "17", "17:30:15": the seconds since midnight it can mean. With am
    // or pm, or past 12, or written as a 24-hour clock writes it ("0:30", "07:00"), it is one;
    // "9" or "9:30" alone is either morning or evening, and the next of the two is meant.
    static std::optional<std::vector<int>> SecondsOfDay(std::wstring clock) {
        int half = -1; // 0 am, 1 pm
        if (clock.ends_with(L"am") || clock.ends_with(L"pm")) {
            half = clock.ends_with(L"pm") ? 1 : 0;
            clock.resize(clock.size() - 2);
        }
        std::optional<std::vector<int>> parts = ReadClockParts(clock);
        if (!parts || parts->size() > 3)
            return std::nullopt;
        int hour = (*parts)[0];
        const int minute = parts->size() > 1 ? (*parts)[1] : 0;
        const int second = parts->size() > 2 ? (*parts)[2] : 0;
        const int pastTheHour = minute * 60 + second;
        if (half >= 0) {
            if (hour < 1 || hour > 12)
                return std::nullopt;
            return std::vector<int>{(hour % 12 + half * 12) * 3600 + pastTheHour};
        }
        if (hour > 23)
            return std::nullopt;
        const bool twentyFourHourClock = hour == 0 || hour > 12 || clock.starts_with(L"0");
        if (twentyFourHourClock)
            return std::vector<int>{hour * 3600 + pastTheHour};
        return std::vector<int>{hour % 12 * 3600 + pastTheHour,
                                (hour % 12 + 12) * 3600 + pastTheHour};
    }

    // ---- Durations ----

    bool ReadDuration(const Word& word) {
        if (word.lower.find(L':') != std::wstring::npos)
            return ReadClockDuration(word);
        std::optional<std::vector<Piece>> pieces = ReadPieces(word.lower);
        if (!pieces)
            return Fail(L"Unknown word " + Quoted(word.text) + L".");
        if (!pieces->front().value)
            return Fail(Quoted(word.text) + L" has no number before it.");
        std::wstring text = word.text;
        // "5 minutes": the unit word that follows a bare number is that number's unit.
        if (pieces->back().unit == Unit::None && m_next < m_words.size()) {
            if (std::optional<Unit> unit = UnitNamed(m_words[m_next].lower)) {
                pieces->back().unit = *unit;
                text += L" " + m_words[m_next++].text;
            }
        }
        for (size_t i = 0; i < pieces->size(); ++i)
            if (!AddPiece((*pieces)[i], text, i == 0))
                return false;
        return true;
    }

    // "5:30" (m:ss) or "1:30:00" (h:mm:ss): a whole time of its own.
    bool ReadClockDuration(const Word& word) {
        std::optional<std::vector<int>> parts = ReadClockParts(word.lower);
        if (!parts || parts->size() > 3)
            return Fail(Quoted(word.text) + L" is not a time: it takes m:ss or h:mm:ss.");
        if (!CloseTime())
            return false;
        long long seconds = 0;
        for (int part : *parts)
            seconds = seconds * 60 + part;
        return AddTime(seconds, word.text);
    }

    // A piece joins the open time while its unit is smaller than the one before; a bare number
    // is the next smaller unit after hours or minutes, unless the time already has one. Anything
    // else starts the next time, except inside one word, which must be one time.
    bool AddPiece(Piece piece, const std::wstring& wordText, bool firstOfWord) {
        bool joins = false;
        if (m_open.open && piece.unit != Unit::None)
            joins = piece.unit < m_open.last;
        else if (m_open.open)
            joins = !m_open.hasBareNumber && m_open.last > Unit::Seconds;
        if (!joins && !firstOfWord)
            return Fail(Quoted(wordText) + L": each unit must be smaller than the one before.");
        const bool bare = piece.unit == Unit::None;
        if (!joins) {
            if (!CloseTime())
                return false;
            m_open.open = true;
            if (bare)
                piece.unit = Unit::Minutes;
        } else if (bare) {
            piece.unit = NextSmaller(m_open.last);
        }
        if (firstOfWord)
            m_open.text += (m_open.text.empty() ? L"" : L" ") + wordText;
        m_open.seconds += *piece.value * SecondsOf(piece.unit);
        m_open.last = piece.unit;
        m_open.hasBareNumber = m_open.hasBareNumber || bare;
        return true;
    }

    // Ends the time being put together, if there is one. Fractions come to the nearest second.
    bool CloseTime() {
        if (!m_open.open)
            return true;
        OpenTime closed = m_open;
        m_open = OpenTime();
        return AddTime(std::llround(closed.seconds), closed.text);
    }

    bool AddTime(long long seconds, const std::wstring& text) {
        if (seconds < kMinSeconds || seconds > kMaxSeconds)
            return Fail(Quoted(text) +
                        L" is out of range: a time lies between 1 second and 23:59:59.");
        if (m_result.request.times.size() >= kMaxTimes)
            return Fail(L"More than " + std::to_wstring(kMaxTimes) + L" times, at " + Quoted(text) +
                        L".");
        m_result.request.times.push_back(static_cast<int>(seconds));
        return true;
    }

    // ---- The line as a whole ----

    bool CheckWhole() {
        const CommandLineRequest& request = m_result.request;
        const bool times = !request.times.empty();
        if (m_optionsSeen.contains(L"rounds") && !times)
            return Fail(L"--rounds needs a time to repeat.");
        // Without a time there is nothing to hold back: a running copy would have been brought
        // forward in its place, the opposite of what was asked.
        if (request.paused && !times)
            return Fail(L"--paused needs a time to set.");
        if (!CheckSnooze())
            return false;
        if (!CheckNamedTimer())
            return false;
        switch (request.command) {
        case RequestCommand::Stop:
        case RequestCommand::Toggle:
        case RequestCommand::Reset:
        case RequestCommand::Exit:
        case RequestCommand::List:
        case RequestCommand::Close:
            if (times)
                return Fail(Quoted(m_commandWord) + L" takes no time.");
            break;
        case RequestCommand::Start:
            if (request.paused)
                return Fail(Quoted(m_commandWord) + L" and --paused ask for opposite things.");
            break;
        case RequestCommand::Show:
            if (request.tray)
                return Fail(Quoted(m_commandWord) + L" and --tray ask for opposite things.");
            break;
        default:
            break;
        }
        return true;
    }

    // "snooze [time]": the time, if one is given, is how long to snooze, not a time to run; it is
    // taken out of the times before the line is checked further.
    bool CheckSnooze() {
        CommandLineRequest& request = m_result.request;
        if (request.command != RequestCommand::Snooze)
            return true;
        for (const wchar_t* option : {L"rounds", L"paused", L"new", L"resume"})
            if (m_optionsSeen.contains(option))
                return Fail(Quoted(m_commandWord) + L" takes no --" + option + L".");
        if (request.times.size() > 1)
            return Fail(Quoted(m_commandWord) + L" takes one time, not " +
                        std::to_wstring(request.times.size()) + L".");
        if (!request.times.empty())
            request.snoozeSeconds = request.times.front();
        request.times.clear();
        return true;
    }

    // A named timer runs one time of its own, on its own; the rest of the line's words belong to
    // the main countdown or to the program.
    bool CheckNamedTimer() {
        const CommandLineRequest& request = m_result.request;
        const bool named = !request.name.empty();
        if (!named) {
            for (const wchar_t* option : {L"message", L"sound", L"warn", L"run"})
                if (m_optionsSeen.contains(option))
                    return Fail(L"--" + std::wstring(option) +
                                L" is for a named timer: give its --name too.");
            if (request.command == RequestCommand::Close)
                return Fail(Quoted(m_commandWord) + L" needs the --name of the timer to close.");
            return true;
        }
        for (const wchar_t* option : {L"rounds", L"paused", L"new", L"resume"})
            if (m_optionsSeen.contains(option))
                return Fail(L"--" + std::wstring(option) + L" is not for a named timer.");
        if (request.command == RequestCommand::Exit || request.command == RequestCommand::List)
            return Fail(Quoted(m_commandWord) + L" takes no --name.");
        if (request.times.size() > 1)
            return Fail(L"A named timer runs one time, not " +
                        std::to_wstring(request.times.size()) + L".");
        const bool acts = request.command != RequestCommand::None || !request.times.empty();
        if (!acts)
            return Fail(L"--name needs a time to start, or a command for the timer.");
        return true;
    }

    const SYSTEMTIME m_now;
    const LocalToUtc m_toUtc;
    const LocalClock m_clock;
    std::vector<std::wstring> m_args;
    std::vector<Word> m_words;
    size_t m_next = 0;
    OpenTime m_open;
    std::set<std::wstring> m_optionsSeen;
    std::wstring m_commandWord;
    CommandLineParseResult m_result;
    // The argument and the place in it just past the text option value read last.
    std::pair<size_t, size_t> m_valueEnd;
    std::vector<FileOptionPlace> m_fileOptions;
};

bool IsBlank(const std::wstring& text) {
    return text.find_first_not_of(L" \t") == std::wstring::npos;
}
} // namespace

bool SystemLocalToUtc(const SYSTEMTIME& local, SYSTEMTIME& utc) {
    return ::TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) != FALSE;
}

CommandLineParseResult ParseCommandLine(const std::vector<std::wstring>& args,
                                        const SYSTEMTIME& now, LocalToUtc toUtc) {
    return Parser(now, toUtc).Run(args);
}

std::vector<std::wstring> WithFullFilePaths(const std::vector<std::wstring>& args,
                                            const SYSTEMTIME& now, const FullPathFunction& fullPath,
                                            LocalToUtc toUtc) {
    Parser parser(now, toUtc);
    if (!parser.Run(args).ok)
        return args;
    std::vector<FileOptionPlace> places = parser.FileOptionPlaces();
    // From the last to the first, so that the places still to come stay where they were.
    std::sort(places.begin(), places.end(), [](const FileOptionPlace& a, const FileOptionPlace& b) {
        return std::tie(a.firstArg, a.start) > std::tie(b.firstArg, b.start);
    });
    std::vector<std::wstring> result = args;
    for (const FileOptionPlace& place : places) {
        const std::wstring full = fullPath(place.file);
        if (full.empty() || full == place.file)
            continue;
        // The option and its file become one argument of their own, "--run=FULL", which holds
        // blanks as they are; the words around them in their arguments stay arguments of their own.
        std::vector<std::wstring> replacement;
        const std::wstring before = result[place.firstArg].substr(0, place.start);
        const std::wstring after = result[place.lastArg].substr(place.end);
        if (!IsBlank(before))
            replacement.push_back(before);
        replacement.push_back(L"--" + place.option + L"=" + full);
        if (!IsBlank(after))
            replacement.push_back(after);
        const auto first = result.begin() + static_cast<std::ptrdiff_t>(place.firstArg);
        const auto last = result.begin() + static_cast<std::ptrdiff_t>(place.lastArg) + 1;
        result.insert(result.erase(first, last), replacement.begin(), replacement.end());
    }
    return result;
}
