// A program run at zero in the alerts and acceptance suites: `EnvDump <file> [words...]` adds to
// <file>, in UTF-8, what it was started with: the countdown's two variables, its whole command
// line and each of its arguments, one a line. Each run adds its own lines after those of the runs
// before, so that the runs can be counted (one "name=" line each).
#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {
std::wstring Variable(const wchar_t* name) {
    wchar_t value[2048] = L"";
    const DWORD length = GetEnvironmentVariableW(name, value, 2048);
    if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
        return L"(none)";
    return length < 2048 ? std::wstring(value, length) : L"(too long)";
}

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}
} // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 2)
        return 2;
    std::wstring text = L"name=" + Variable(L"VANTORA_TIMER_NAME") + L"\n";
    text += L"ended=" + Variable(L"VANTORA_TIMER_ENDED") + L"\n";
    text += L"line=" + std::wstring(GetCommandLineW()) + L"\n";
    for (int i = 0; i < argc; ++i)
        text += L"arg=" + std::wstring(argv[i]) + L"\n";
    // Shared, since a test may be reading the file, or another run adding to it, meanwhile; the
    // one write below adds the run's lines whole.
    const HANDLE file = CreateFileW(argv[1], FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    LocalFree(argv);
    if (file == INVALID_HANDLE_VALUE)
        return 3;
    const std::string bytes = Utf8(text);
    DWORD written = 0;
    const BOOL wrote =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return wrote && written == bytes.size() ? 0 : 4;
}
