// A request from another process read as the command line is read: a forged payload whose timer
// name or message has a control character or is too long is refused whole.
#include "app/RequestPayload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
// A fixed wall time for DecodeRequest: 12:00 on 13 December 2026, with minutes, seconds and
// milliseconds left zero by the value-initialisation.
SYSTEMTIME Noon() {
    SYSTEMTIME time{};
    time.wYear = 2026;
    time.wMonth = 12;
    time.wDay = 13;
    time.wHour = 12;
    return time;
}

// Converts local time to UTC by copying it unchanged and never fails, so the decoder sees the same
// time in both.
bool ClockIsUtc(const SYSTEMTIME& local, SYSTEMTIME& utc) {
    utc = local;
    return true;
}

// Made by hand, as another program could: EncodeRequestWords would refuse nothing here, but a
// forger need not use it.
std::vector<BYTE> Forged(const std::vector<std::wstring>& words) {
    // Each word is followed by its own L'\0', so {L"--name", L"Tea"} becomes the seven characters
    // "--name", a null, then the four characters "Tea" and a null: eleven in all.
    std::wstring text;
    for (const std::wstring& word : words)
        text += word + L'\0';
    // The header counts whole words and wide characters, terminators included: eleven characters
    // for the example above, not 22 bytes.
    const RequestPayloadHeader header{kRequestPayloadMagic, kRequestPayloadVersion,
                                      static_cast<DWORD>(words.size()),
                                      static_cast<DWORD>(text.size())};
    // The header is followed directly by the text, with no padding and no extra terminator after
    // the last word's.
    std::vector<BYTE> payload(sizeof(header) + text.size() * sizeof(wchar_t));
    std::memcpy(payload.data(), &header, sizeof(header));
    std::memcpy(payload.data() + sizeof(header), text.data(), text.size() * sizeof(wchar_t));
    return payload;
}

std::optional<CommandLineRequest> Decode(const std::vector<std::wstring>& words) {
    const std::vector<BYTE> payload = Forged(words);
    // The byte count passed is the whole payload, header included, so only the grammar's limits
    // can refuse these words.
    return DecodeRequest(payload.data(), payload.size(), Noon(), ClockIsUtc);
}
} // namespace

TEST(RequestPayloadDecodeTest, ATimersNameAndTextsHaveTheCommandLinesLimits) {
    // "C:\" plus MAX_PATH - 4 letters is 259 characters, the longest path accepted here; each "too
    // long" case adds one character to it.
    const std::wstring longestSound = L"C:\\" + std::wstring(MAX_PATH - 4, L's');
    const struct Case {
        const char* what;
        std::vector<std::wstring> words;
        bool taken;
    } cases[] = {
        {"a name", {L"--name", L"Tea", L"4m"}, true},
        {"the longest name", {L"--name", std::wstring(64, L'n'), L"4m"}, true},
        {"a name too long", {L"--name", std::wstring(65, L'n'), L"4m"}, false},
        {"a name with a line break", {L"--name", L"Tea\nCoffee", L"4m"}, false},
        {"a name with an escape", {L"--name", L"Tea\x1b]0;x\a", L"4m"}, false},
        {"a name with a tab", {L"--name", L"Tea\tCup", L"4m"}, false},
        {"a name of blanks", {L"--name", L"   ", L"4m"}, false},
        {"a name in its option", {L"--name=Tea\r", L"4m"}, false},
        {"a message", {L"--name", L"Tea", L"--message", L"Out!", L"4m"}, true},
        {"the longest message",
         {L"--name", L"Tea", L"--message", std::wstring(200, L'm'), L"4m"},
         true},
        {"a message too long",
         {L"--name", L"Tea", L"--message", std::wstring(201, L'm'), L"4m"},
         false},
        {"a message with a line break",
         {L"--name", L"Tea", L"--message", L"Out\r\nnow", L"4m"},
         false},
        {"a message with a bell", {L"--name", L"Tea", L"--message=Out\a", L"4m"}, false},
        {"the longest sound path", {L"--name", L"Tea", L"--sound", longestSound, L"4m"}, true},
        {"a sound path too long",
         {L"--name", L"Tea", L"--sound", longestSound + L"s", L"4m"},
         false},
        {"the longest program path", {L"--name", L"Tea", L"--run", longestSound, L"4m"}, true},
        {"the longest program path in its option",
         {L"--name", L"Tea", L"--run=" + longestSound, L"4m"},
         true},
        {"a program path too long",
         {L"--name", L"Tea", L"--run", longestSound + L"r", L"4m"},
         false},
        {"a program path with a line break",
         {L"--name", L"Tea", L"--run", L"C:\\lock.exe\r\n--run", L"4m"},
         false},
        {"a program without a name", {L"--run", L"C:\\lock.exe", L"4m"}, false},
        {"a warning", {L"--name", L"Tea", L"--warn", L"1m", L"4m"}, true},
        {"a warning of a day", {L"--name", L"Tea", L"--warn", L"24h", L"4m"}, false},
        {"a message without a name", {L"--message", L"Out!", L"4m"}, false},
        {"list", {L"list"}, true},
        {"close without a name", {L"close"}, false},
    };
    // Each case checks only whether a request came back, not what it holds; SCOPED_TRACE names the
    // failing case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<CommandLineRequest> request = Decode(c.words);
        EXPECT_EQ(c.taken, request.has_value());
    }
    // One request carrying every option shows how each is read: the blanks around " Tea " are
    // dropped, "90s" becomes 90 warning seconds, and "4m" becomes a single time of 240 seconds.
    const std::optional<CommandLineRequest> request =
        Decode({L"--name", L" Tea ", L"--message", L"Out!", L"--sound", longestSound, L"--warn",
                L"90s", L"--run", L"C:\\Tools\\log time.exe", L"4m"});
    ASSERT_TRUE(request);
    EXPECT_EQ(L"Tea", request->name);
    EXPECT_EQ(L"Out!", request->message);
    EXPECT_EQ(longestSound, request->sound);
    EXPECT_EQ(90, request->warnSeconds);
    EXPECT_EQ(L"C:\\Tools\\log time.exe", request->run);
    EXPECT_EQ(std::vector<int>{240}, request->times);
}

TEST(RequestPayloadDecodeTest, ASecondLaunchCanSendEveryArgumentTheGrammarTakes) {
    // An argument of kLongestArgumentChars characters fits in a payload, so when the decode below
    // refuses it, the refusal comes from the path limit of the grammar and not from the size of
    // the payload.
    const std::wstring longest(CommandLineLimits::kLongestArgumentChars, L's');
    EXPECT_TRUE(EncodeRequestWords({L"--sound", longest}));
    EXPECT_FALSE(Decode({L"--name", L"Tea", L"--sound", longest, L"4m"}))
        << "too long a path, refused by the grammar, not by the payload";
}
