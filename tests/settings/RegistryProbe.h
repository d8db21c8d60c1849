// Reads and writes raw registry values below the test application's profile key, so the
// settings tests check the stored layout itself rather than going through the code under test.
#pragma once

#include "framework/String.h"

#include <vector>

struct StoredValue {
    bool exists = false;
    DWORD type = REG_NONE;
    DWORD size = 0; // in bytes, as stored
    std::vector<BYTE> data;

    DWORD AsDword() const;
    CString AsString() const;
};

class RegistryProbe {
public:
    // Everything the tests wrote under the test company key goes.
    static void Clear();
    // HKEY_CURRENT_USER\Software\<test company>\<title>\<section>, where section may be a path.
    static CString SectionPath(const wchar_t* section);
    static bool KeyExists(const wchar_t* section);
    static std::vector<CString> SubKeys(const wchar_t* section);
    static std::vector<CString> ValueNames(const wchar_t* section);
    static StoredValue Read(const wchar_t* section, const wchar_t* name);
    // A value of any type, with the bytes given.
    static void Write(const wchar_t* section, const wchar_t* name, DWORD type, const void* data,
                      DWORD bytes);
    static void WriteDword(const wchar_t* section, const wchar_t* name, DWORD value);
    static void WriteQword(const wchar_t* section, const wchar_t* name, ULONGLONG value);
    static void WriteString(const wchar_t* section, const wchar_t* name, const wchar_t* value);
};
