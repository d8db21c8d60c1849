/*
 * Reads and writes raw values under the test application's profile key in HKEY_CURRENT_USER, apart
 * from the program's own settings code, so tests can plant values and check what was saved. Every
 * call builds its path from the profile key plus an optional section. It opens the key only for
 * that call through OpenKey, which closes it when it goes out of scope. Read fills a StoredValue
 * whose AsDword and AsString interpret its bytes; Clear hands deletion to the application's
 * DeleteTestRegistryKey.
 */
#include "RegistryProbe.h"

#include "support/TestApp.h"

#include <cstring>

namespace {
// Assumes the running application object is a CTestApp.
CTestApp* TestApp() {
    return static_cast<CTestApp*>(AfxGetApp());
}

// key stays null when opening fails; callers test it, and only an opened key is closed.
struct OpenKey {
    HKEY key = nullptr;
    OpenKey(const wchar_t* path, REGSAM access) {
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, access, &key) != ERROR_SUCCESS)
            key = nullptr;
    }
    ~OpenKey() {
        if (key)
            RegCloseKey(key);
    }
};
} // namespace

DWORD StoredValue::AsDword() const {
    // Fewer than four bytes, as for a missing value, give 0; the type is not looked at.
    DWORD value = 0;
    if (data.size() >= sizeof(value))
        std::memcpy(&value, data.data(), sizeof(value));
    return value;
}

CString StoredValue::AsString() const {
    // An odd last byte is dropped, and trailing NULs go, since stored sizes count the terminator:
    // L"ab" stored as 6 bytes reads back as "ab".
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    if (!text.empty())
        std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return CString(text);
}

void RegistryProbe::Clear() {
    TestApp()->DeleteTestRegistryKey();
}

CString RegistryProbe::SectionPath(const wchar_t* section) {
    CString path = TestApp()->ProfileKeyPath();
    // A null or empty section gives the profile key itself.
    if (section && *section)
        path += CString(L"\\") + section;
    return path;
}

bool RegistryProbe::KeyExists(const wchar_t* section) {
    OpenKey key(SectionPath(section), KEY_READ);
    return key.key != nullptr;
}

std::vector<CString> RegistryProbe::SubKeys(const wchar_t* section) {
    std::vector<CString> names;
    OpenKey key(SectionPath(section), KEY_READ);
    for (DWORD i = 0; key.key; ++i) {
        wchar_t name[256];
        DWORD length = 256;
        if (RegEnumKeyExW(key.key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.emplace_back(name);
    }
    return names;
}

std::vector<CString> RegistryProbe::ValueNames(const wchar_t* section) {
    std::vector<CString> names;
    OpenKey key(SectionPath(section), KEY_READ);
    for (DWORD i = 0; key.key; ++i) {
        wchar_t name[256];
        DWORD length = 256;
        if (RegEnumValueW(key.key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.emplace_back(name);
    }
    return names;
}

StoredValue RegistryProbe::Read(const wchar_t* section, const wchar_t* name) {
    StoredValue value;
    OpenKey key(SectionPath(section), KEY_READ);
    if (!key.key)
        return value;
    // The first call asks only for the size and the second reads that many bytes; exists and size
    // are set only when both succeed.
    DWORD size = 0;
    if (RegQueryValueExW(key.key, name, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS)
        return value;
    value.data.resize(size);
    if (RegQueryValueExW(key.key, name, nullptr, &value.type, value.data.data(), &size) !=
        ERROR_SUCCESS)
        return value;
    value.exists = true;
    value.size = size;
    return value;
}

void RegistryProbe::Write(const wchar_t* section, const wchar_t* name, DWORD type, const void* data,
                          DWORD bytes) {
    HKEY key = nullptr;
    // Missing keys along the path are created; a failure writes nothing.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SectionPath(section), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), bytes);
    RegCloseKey(key);
}

void RegistryProbe::WriteDword(const wchar_t* section, const wchar_t* name, DWORD value) {
    Write(section, name, REG_DWORD, &value, sizeof(value));
}

void RegistryProbe::WriteQword(const wchar_t* section, const wchar_t* name, ULONGLONG value) {
    Write(section, name, REG_QWORD, &value, sizeof(value));
}

void RegistryProbe::WriteString(const wchar_t* section, const wchar_t* name, const wchar_t* value) {
    // The byte count includes the terminator: L"ab" gives 3 × 2 = 6.
    Write(section, name, REG_SZ, value, static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
}
