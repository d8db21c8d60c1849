/*
 * Starts a user's program when a countdown ends. Run rejects a path that FaultOf faults, copies
 * this process's environment with the two countdown variables set anew by EnvironmentBlock, quotes
 * the path into a command line, and starts it through the replaceable s_pfnCreateProcess. A
 * failure becomes one sentence naming the program's file and the reason, taken from ReasonOf or
 * from the system's message.
 */
#include "alerts/ProgramAtZero.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <vector>

CProgramAtZero::CreateProcessFunction CProgramAtZero::s_pfnCreateProcess = ::CreateProcessW;

namespace {
// A countdown's name is short; anything longer is cut rather than handed on whole.
constexpr size_t kMaxValueChars = 1024;

struct HandleCloser {
    void operator()(HANDLE handle) const {
        if (handle)
            ::CloseHandle(handle);
    }
};
using ScopedHandle = std::unique_ptr<void, HandleCloser>;

struct EnvironmentFreer {
    void operator()(wchar_t* block) const { ::FreeEnvironmentStringsW(block); }
};
using ScopedEnvironment = std::unique_ptr<wchar_t, EnvironmentFreer>;

// Name part of a NAME=value entry: "=C:=C:\x" gives "=C:", and an entry with no "=" after its
// first character is taken whole.
std::wstring NameOf(const std::wstring& entry) {
    // A name may begin with "=" (the system's "=C:" entries): the separator is the next one.
    const size_t equals = entry.find(L'=', 1);
    return entry.substr(0, equals);
}

// Ordinal and case-insensitive, so "path" and "PATH" are the same name.
bool SameName(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool NameLess(const std::wstring& a, const std::wstring& b) {
    const std::wstring nameA = NameOf(a);
    const std::wstring nameB = NameOf(b);
    return ::CompareStringOrdinal(nameA.c_str(), static_cast<int>(nameA.size()), nameB.c_str(),
                                  static_cast<int>(nameB.size()), TRUE) == CSTR_LESS_THAN;
}

// Cuts to kMaxValueChars and turns every control character and DEL into "?", so a value cannot
// hold the null that ends an entry or a line break.
std::wstring OneLine(const std::wstring& value) {
    std::wstring line = value.substr(0, kMaxValueChars);
    for (wchar_t& c : line)
        if (c < 0x20 || c == 0x7F)
            c = L'?';
    return line;
}

std::wstring FileNameOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// "C:\Tools\a.exe" gives "C:\Tools" and "C:\a.exe" gives "C:\"; a path with no separator gives an
// empty folder.
std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return std::wstring();
    // A drive's root keeps its backslash: "C:" alone is the drive's current folder.
    return path.substr(0, slash == 2 && path[1] == L':' ? slash + 1 : slash);
}

std::wstring SystemMessage(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length && buffer ? std::wstring(buffer, length) : std::wstring();
    ::LocalFree(buffer);
    // Trailing blanks, line breaks and full stops are dropped because CouldNotStart adds its own
    // full stop; a message left empty becomes "error <number>".
    while (!text.empty() && (std::iswspace(text.back()) || text.back() == L'.'))
        text.pop_back();
    if (text.empty())
        text = L"error " + std::to_wstring(error);
    return text;
}

std::wstring CouldNotStart(const std::wstring& path, const std::wstring& reason) {
    return L"Could not run \"" + FileNameOf(path) + L"\" at zero: " + reason + L".";
}

std::wstring ReasonOf(CProgramAtZero::PathFault fault) {
    switch (fault) {
    case CProgramAtZero::PathFault::Folder:
        return L"it is a folder, not a program";
    case CProgramAtZero::PathFault::TooLong:
        return L"its path is longer than " + std::to_wstring(CProgramAtZero::kMaxPathChars) +
               L" characters";
    default:
        return L"it cannot be found";
    }
}
} // namespace

std::optional<CProgramAtZero::PathFault> CProgramAtZero::FaultOf(const std::wstring& path) {
    // Length is checked before the file system is asked, so an over-long path is TooLong whether
    // or not it exists; an empty path counts as missing whatever the attribute query returns.
    if (path.size() > kMaxPathChars)
        return PathFault::TooLong;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (path.empty() || attributes == INVALID_FILE_ATTRIBUTES)
        return PathFault::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return PathFault::Folder;
    return std::nullopt;
}

std::wstring CProgramAtZero::FaultText(const std::wstring& path, PathFault fault) {
    if (fault == PathFault::TooLong)
        return L"The program to run at zero has a path longer than " +
               std::to_wstring(kMaxPathChars) + L" characters.";
    return L"The program to run at zero, \"" + path + L"\", " +
           (fault == PathFault::Folder ? L"is a folder, not a program." : L"cannot be found.");
}

std::wstring CProgramAtZero::CommandLineOf(const std::wstring& path,
                                           const std::wstring& arguments) {
    // "C:\My Tools\a.exe" with "-q" gives "\"C:\My Tools\a.exe\" -q"; with no arguments there is
    // no trailing blank.
    std::wstring line = L"\"" + path + L"\"";
    if (!arguments.empty())
        line += L" " + arguments;
    return line;
}

std::wstring CProgramAtZero::IsoUtc(long long fileTimeUtc) {
    ULARGE_INTEGER ticks{};
    // Negative times are clamped to zero, the start of 1601, before being split into a FILETIME's
    // two halves; a time the system cannot convert gives an empty text.
    ticks.QuadPart = static_cast<ULONGLONG>(std::max(0LL, fileTimeUtc));
    const FILETIME file{ticks.LowPart, ticks.HighPart};
    SYSTEMTIME time{};
    if (!::FileTimeToSystemTime(&file, &time))
        return std::wstring();
    wchar_t text[32] = L"";
    std::swprintf(text, std::size(text), L"%04u-%02u-%02uT%02u:%02u:%02uZ", time.wYear, time.wMonth,
                  time.wDay, time.wHour, time.wMinute, time.wSecond);
    return text;
}

std::wstring CProgramAtZero::EnvironmentBlock(const wchar_t* current,
                                              const std::wstring& countdownName,
                                              const std::wstring& ended) {
    std::vector<std::wstring> entries;
    // Walks the block entry by entry, each ended by its own null, up to the empty entry that ends
    // it; a null block is taken as empty.
    for (const wchar_t* entry = current; entry && *entry; entry += std::wcslen(entry) + 1) {
        const std::wstring text(entry);
        const std::wstring name = NameOf(text);
        // Any existing copy of either variable, in any case, is dropped so the program sees only
        // the values set below.
        if (!SameName(name, kNameVariable) && !SameName(name, kEndedVariable))
            entries.push_back(text);
    }
    entries.push_back(std::wstring(kNameVariable) + L"=" + OneLine(countdownName));
    entries.push_back(std::wstring(kEndedVariable) + L"=" + OneLine(ended));
    // A stable sort keeps entries with equal names in their existing order.
    std::stable_sort(entries.begin(), entries.end(), NameLess);
    std::wstring block;
    for (const std::wstring& entry : entries)
        block += entry + L'\0';
    // Each entry carries its own null from the loop; this extra one makes the empty string that
    // ends the block.
    block += L'\0';
    return block;
}

CProgramAtZero::Outcome CProgramAtZero::Run(const std::wstring& path, const std::wstring& arguments,
                                            const std::wstring& countdownName,
                                            long long endedAtUtc) {
    if (const std::optional<PathFault> fault = FaultOf(path))
        return {false, CouldNotStart(path, ReasonOf(*fault))};
    const ScopedEnvironment current(::GetEnvironmentStringsW());
    std::wstring environment = EnvironmentBlock(current.get(), countdownName, IsoUtc(endedAtUtc));
    // The system may write into the command line it is given.
    std::wstring commandLine = CommandLineOf(path, arguments);
    // A bare file name gives an empty folder, passed as nullptr so the program inherits this
    // process's current folder.
    const std::wstring folder = FolderOf(path);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // A console program gets no console window over the user's work; a program with windows of
    // its own shows them as it would started any other way.
    const DWORD flags = CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW;
    // CREATE_UNICODE_ENVIRONMENT is needed because the block is wide characters, and no handles
    // are inherited. GetLastError is read at once, before other calls can change it.
    if (!s_pfnCreateProcess(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags,
                            environment.data(), folder.empty() ? nullptr : folder.c_str(), &startup,
                            &process))
        return {false, CouldNotStart(path, SystemMessage(::GetLastError()))};
    // The handles are not waited on; wrapping them closes them when Run returns, leaving the
    // process running on its own.
    const ScopedHandle processHandle(process.hProcess);
    const ScopedHandle threadHandle(process.hThread);
    return {true, std::wstring()};
}
