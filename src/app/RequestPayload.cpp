/*
 * Turns the words of a command line into one byte block and back: EncodeRequestWords lays the
 * header before the words, each followed by a null, and DecodeRequestWords checks the header
 * against the byte count before splitting the text at its nulls. DecodeRequest hands the words to
 * the command-line parser and keeps only a request that parses and has work.
 */
#include "app/RequestPayload.h"

#include <cstring>

std::optional<std::vector<BYTE>> EncodeRequestWords(const std::vector<std::wstring>& words) {
    if (words.size() > kRequestMaxWords)
        return std::nullopt;
    std::wstring text;
    for (const std::wstring& word : words) {
        // A word with a null inside would come out as two.
        if (word.size() > kRequestMaxWordChars || word.find(L'\0') != std::wstring::npos)
            return std::nullopt;
        text += word;
        text += L'\0';
    }
    const RequestPayloadHeader header{kRequestPayloadMagic, kRequestPayloadVersion,
                                      static_cast<DWORD>(words.size()),
                                      static_cast<DWORD>(text.size())};
    // The header's chars count the nulls: words "a" and "bc" give the text a, null, bc, null, so
    // chars is 5 and the payload is the header plus 10 bytes.
    std::vector<BYTE> payload(sizeof(header) + text.size() * sizeof(wchar_t));
    std::memcpy(payload.data(), &header, sizeof(header));
    if (!text.empty())
        std::memcpy(payload.data() + sizeof(header), text.data(), text.size() * sizeof(wchar_t));
    return payload;
}

std::optional<std::vector<std::wstring>> DecodeRequestWords(const void* data, size_t bytes) {
    RequestPayloadHeader header{};
    if (!data || bytes < sizeof(header))
        return std::nullopt;
    std::memcpy(&header, data, sizeof(header));
    const size_t textBytes = bytes - sizeof(header);
    // The text must fill the rest exactly: 10 bytes with chars 5 passes, while 9 bytes or chars 4
    // fails.
    if (header.magic != kRequestPayloadMagic || header.version != kRequestPayloadVersion ||
        header.count > kRequestMaxWords || textBytes % sizeof(wchar_t) != 0 ||
        textBytes / sizeof(wchar_t) != header.chars)
        return std::nullopt;
    // Copied out first: the sender's buffer need not be aligned for wchar_t.
    std::wstring text(header.chars, L'\0');
    if (textBytes)
        std::memcpy(text.data(), static_cast<const BYTE*>(data) + sizeof(header), textBytes);

    std::vector<std::wstring> words;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(L'\0', start);
        // A last word with no ending null, a word too long, or more words than the header counts
        // makes the payload not whole; an empty word between two nulls is kept.
        if (end == std::wstring::npos || end - start > kRequestMaxWordChars ||
            words.size() == header.count)
            return std::nullopt;
        words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (words.size() != header.count)
        return std::nullopt;
    return words;
}

std::optional<CommandLineRequest> DecodeRequest(const void* data, size_t bytes,
                                                const SYSTEMTIME& now, LocalToUtc toUtc) {
    const std::optional<std::vector<std::wstring>> words = DecodeRequestWords(data, bytes);
    if (!words)
        return std::nullopt;
    const CommandLineParseResult parsed = ParseCommandLine(*words, now, toUtc);
    if (!parsed.ok || !parsed.request.HasWork())
        return std::nullopt;
    return parsed.request;
}
