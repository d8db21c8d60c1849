// The words of a command line as a second launch hands them to the running copy in WM_COPYDATA:
// a fixed header, then every word in UTF-16, each ended by a null. The receiver trusts nothing of
// it: another program can send anything, so every size is checked before a word is read.
#pragma once

#include "commandline/CommandLineParser.h"

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct RequestPayloadHeader {
    DWORD magic;   // kRequestPayloadMagic
    DWORD version; // kRequestPayloadVersion
    DWORD count;   // how many words follow
    DWORD chars;   // UTF-16 units that follow, the words' nulls included
};

// COPYDATASTRUCT::dwData of a request, telling it from any other data a window may be sent.
constexpr ULONG_PTR kRequestCopyDataId = 0x56524551; // "VREQ"
constexpr DWORD kRequestPayloadMagic = 0x52544E56;   // "VNTR"
constexpr DWORD kRequestPayloadVersion = 1;
// Every line the grammar accepts fits; a longer word or list is no request of this program.
constexpr DWORD kRequestMaxWords = CommandLineLimits::kMaxArguments;
constexpr DWORD kRequestMaxWordChars = 512;
static_assert(kRequestMaxWordChars >= CommandLineLimits::kLongestArgumentChars);

// The payload of these words, or nothing when they exceed the limits above.
std::optional<std::vector<BYTE>> EncodeRequestWords(const std::vector<std::wstring>& words);
// The words of a payload, or nothing when it is not one this version wrote whole.
std::optional<std::vector<std::wstring>> DecodeRequestWords(const void* data, size_t bytes);
// The request of a payload, its words read again with the command-line grammar (times of day
// from `now`): nothing when the payload is not whole, when its words do not parse (a timer's
// name or message with a control character or too long among them: the command line's limits
// hold here too), or when they ask nothing of a running copy.
std::optional<CommandLineRequest> DecodeRequest(const void* data, size_t bytes,
                                                const SYSTEMTIME& now,
                                                LocalToUtc toUtc = SystemLocalToUtc);

// The answer to `list`: the running copy sends the text back to the second launch's reply
// window in WM_COPYDATA with this id, in UTF-16 without an ending null.
constexpr ULONG_PTR kListReplyCopyDataId = 0x564C5354; // "VLST"
// Far more than 31 lines of the longest names.
constexpr size_t kListReplyMaxChars = 16384;
