/*
 * Builds the longest command line the parser's limits allow: kMaxTimes time groups and the option
 * words, fitted to kMaxArguments words of exactly kMaxArgumentChars each.
 */
#include "support/LongestCommandLine.h"

#include "commandline/CommandLineParser.h"

std::vector<std::wstring> LongestAcceptedCommandLine() {
    using namespace CommandLineLimits;
    std::vector<std::wstring> words;
    for (size_t time = 0; time < kMaxTimes; ++time)
        for (const wchar_t* word : {L"1", L"hour", L"30", L"min", L"20", L"s"})
            words.emplace_back(word);
    for (const wchar_t* word : {L"--rounds", L"99", L"--paused", L"--tray"})
        words.emplace_back(word);
    // Adds empty words or drops trailing ones; each word is then padded with spaces or cut to the
    // limit.
    words.resize(kMaxArguments);
    for (std::wstring& word : words)
        word.resize(kMaxArgumentChars, L' ');
    return words;
}
