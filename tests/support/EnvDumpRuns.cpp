/*
 * Parses a dump file of key=value lines into runs. The bytes are read under write sharing, decoded
 * from UTF-8 and split at newlines; each line goes to TakeLine, which starts a run at "name" and
 * fills the last run with the other keys.
 */
#include "support/EnvDumpRuns.h"

#include <windows.h>

namespace {
std::string ReadShared(const std::wstring& path) {
    // FILE_SHARE_WRITE lets the open succeed while a writer still holds the file; a missing file
    // gives no bytes and so no runs.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string bytes;
    char chunk[4096];
    DWORD read = 0;
    // Stops at end of file, a successful read of zero bytes, or at a read error, keeping what was
    // read so far.
    while (ReadFile(file, chunk, sizeof(chunk), &read, nullptr) && read > 0)
        bytes.append(chunk, read);
    CloseHandle(file);
    return bytes;
}

std::wstring FromUtf8(const std::string& bytes) {
    // The first call measures the wide length and the second converts; empty input gives size 0
    // and an empty string.
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                        size);
    return text;
}

// Adds one "key=value" line to the runs.
void TakeLine(const std::wstring& line, std::vector<EnvDumpRun>& runs) {
    // Splits at the first '=', so a value may itself contain '='.
    const size_t equals = line.find(L'=');
    if (equals == std::wstring::npos)
        return;
    const std::wstring key = line.substr(0, equals);
    const std::wstring value = line.substr(equals + 1);
    if (key == L"name")
        runs.push_back(EnvDumpRun{value, L"", L"", {}});
    else if (runs.empty())
        return;
    else if (key == L"ended")
        runs.back().ended = value;
    else if (key == L"line")
        runs.back().line = value;
    else if (key == L"arg")
        runs.back().args.push_back(value);
}
} // namespace

std::vector<EnvDumpRun> ReadEnvDumpRuns(const std::wstring& path) {
    std::vector<EnvDumpRun> runs;
    const std::wstring text = FromUtf8(ReadShared(path));
    size_t start = 0;
    while (start < text.size()) {
        // Only '\n' splits lines; a last line without one is still taken, and an empty line has no
        // '=' and is skipped.
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        TakeLine(text.substr(start, end - start), runs);
        // When end is text.size() this steps past the end and ends the loop.
        start = end + 1;
    }
    return runs;
}
