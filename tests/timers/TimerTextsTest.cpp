// A named timer's own message and sound file: one line each, trimmed, within its length.
#include "timers/TimerTexts.h"

#include <gtest/gtest.h>

TEST(TimerTextsTest, MessagesAreOneLineWithinTheirLength) {
    const std::wstring longest(TimerMessage::kMaxChars, L'm');
    // Unlike a name, an empty or all-space message cleans to an empty string instead of being
    // refused; the length is checked after trimming, and any control character, tab and NEL
    // included, refuses it.
    const struct Case {
        std::wstring typed;
        std::optional<std::wstring> message;
    } cases[] = {
        {L"Take the tea out.", L"Take the tea out."},
        {L"  Feed the meter  ", L"Feed the meter"},
        {L"", L""},
        {L"   ", L""},
        {longest, longest},
        {longest + L"m", std::nullopt},
        {L"Line one\nline two", std::nullopt},
        {L"Bell\a", std::nullopt},
        {L"Tab\there", std::nullopt},
        {L"Next\x85line", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message, TimerMessage::Clean(c.typed))
            << "typed: " << testing::PrintToString(c.typed);
}

TEST(TimerTextsTest, SoundFilesAreOnePathWithinMaxPath) {
    const std::wstring longest = L"C:\\" + std::wstring(TimerSound::kMaxChars - 3, L's');
    // An empty path is kept as empty, a bare file name is trimmed and kept, and a carriage return
    // inside refuses it.
    const struct Case {
        std::wstring typed;
        std::optional<std::wstring> sound;
    } cases[] = {
        {L"C:\\Sounds\\bell.wav", L"C:\\Sounds\\bell.wav"},
        {L" bell.wav ", L"bell.wav"},
        {L"", L""},
        {longest, longest},
        {longest + L"s", std::nullopt},
        {L"bell\r.wav", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sound, TimerSound::Clean(c.typed))
            << "typed: " << testing::PrintToString(c.typed);
}

TEST(TimerTextsTest, TheDefaultMessageNamesTheTimer) {
    EXPECT_EQ(L"Tea: time is up.", TimerMessage::DefaultFor(L"Tea"));
}
