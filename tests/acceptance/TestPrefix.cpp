#include "acceptance/TestPrefix.h"

#include "support/BuildMachinePath.h"

#include <windows.h>

#define VANTORA_WIDEN2(text) L##text
#define VANTORA_WIDEN(text) VANTORA_WIDEN2(text)

namespace {
const wchar_t kCompanyKey[] = L"Software\\Brisko Inc.";

std::wstring WithoutTrailingSlashes(std::wstring path) {
    while (path.size() > 1 && (path.back() == L'/' || path.back() == L'\\'))
        path.pop_back();
    return path;
}
} // namespace

std::wstring ProgramPath() {
    return BuildMachinePath(VANTORA_EXE_PATH);
}

// The tests delete the program's settings of the current user: only ever in the prefix the
// build made for its tests, never in a prefix where someone keeps real settings.
testing::AssertionResult InTestPrefix() {
    wchar_t buffer[MAX_PATH] = L"";
    GetEnvironmentVariableW(L"WINEPREFIX", buffer, MAX_PATH);
    const std::wstring prefix = buffer;
    if (!prefix.empty() && WithoutTrailingSlashes(prefix) ==
                               WithoutTrailingSlashes(VANTORA_WIDEN(VANTORA_TEST_WINEPREFIX)))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "runs only in the build's own test prefix " << VANTORA_TEST_WINEPREFIX
           << " (scripts/test sets it), since it deletes the program's settings; WINEPREFIX is "
           << testing::PrintToString(prefix);
}

void DeleteProgramSettings() {
    RegDeleteTreeW(HKEY_CURRENT_USER, kCompanyKey);
    RegDeleteKeyW(HKEY_CURRENT_USER, kCompanyKey);
}
