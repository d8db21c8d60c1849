/*
 * Lets tests read and change what a setup leaves for the current user: values under
 * HKEY_CURRENT_USER, files and folders, and where shell shortcuts point. Two small owner types
 * hold a registry key handle and a COM interface pointer, and release them on every return path,
 * the early failure returns included. Each registry function opens its own key and closes it
 * before returning, so the calls share no state and can come in any order. A failure comes back as
 * an empty optional, false or an empty string, not as an error code.
 */
#include "installer/UserProfile.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <fstream>
#include <iterator>

namespace {
// Owns a key under HKEY_CURRENT_USER opened with the given access. Get returns null when the open
// failed. Copying is deleted, so the handle is closed only once.
class CUserKey {
public:
    CUserKey(const std::wstring& path, REGSAM access) {
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, access, &m_hKey) != ERROR_SUCCESS)
            m_hKey = nullptr;
    }
    ~CUserKey() {
        if (m_hKey)
            RegCloseKey(m_hKey);
    }
    CUserKey(const CUserKey&) = delete;
    CUserKey& operator=(const CUserKey&) = delete;

    HKEY Get() const { return m_hKey; }

private:
    HKEY m_hKey = nullptr;
};

// Owns one COM interface pointer and releases it when destroyed. Out exposes the pointer's slot so
// that a creation or QueryInterface call can fill it, which is meant for a reference that is still
// empty.
template <class Interface> class CComRef {
public:
    CComRef() = default;
    ~CComRef() {
        if (m_p)
            m_p->Release();
    }
    CComRef(const CComRef&) = delete;
    CComRef& operator=(const CComRef&) = delete;

    Interface* operator->() const { return m_p; }
    Interface** Out() { return &m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    Interface* m_p = nullptr;
};
} // namespace

std::optional<std::wstring> ReadUserString(const std::wstring& keyPath, const wchar_t* name) {
    CUserKey key(keyPath, KEY_READ);
    if (!key.Get())
        return std::nullopt;
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExW(key.Get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    // The first query only reported the size in bytes. One extra character is allocated so that
    // the text ends in a null even when the stored value lacks one: 8 bytes give 4 + 1 = 5
    // characters.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                         &size) != ERROR_SUCCESS)
        return std::nullopt;
    // Cuts the string at its first null, which drops the stored terminator and the spare
    // character: "abc" read into 5 characters ends with length 3.
    text.resize(wcslen(text.c_str()));
    return text;
}

std::optional<DWORD> ReadUserNumber(const std::wstring& keyPath, const wchar_t* name) {
    CUserKey key(keyPath, KEY_READ);
    if (!key.Get())
        return std::nullopt;
    DWORD type = REG_NONE;
    DWORD value = 0;
    DWORD size = sizeof(value);
    // A value of another type fails here. So does a value longer than four bytes, since it does
    // not fit the buffer and the query fails.
    if (RegQueryValueExW(key.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return std::nullopt;
    return value;
}

bool UserKeyExists(const std::wstring& keyPath) {
    CUserKey key(keyPath, KEY_READ);
    return key.Get() != nullptr;
}

// Creates the key when it is missing, so writing works on a fresh profile. The handle is closed
// whatever the write returned.
bool WriteUserNumber(const std::wstring& keyPath, const wchar_t* name, DWORD value) {
    HKEY hKey = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &hKey, nullptr) != ERROR_SUCCESS)
        return false;
    LONG result = RegSetValueExW(hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                 sizeof(value));
    RegCloseKey(hKey);
    return result == ERROR_SUCCESS;
}

void DeleteUserValue(const std::wstring& keyPath, const wchar_t* name) {
    CUserKey key(keyPath, KEY_SET_VALUE);
    if (key.Get())
        RegDeleteValueW(key.Get(), name);
}

void DeleteUserTree(const std::wstring& keyPath) {
    // Both return codes are ignored, so a key that is already gone passes silently.
    RegDeleteTreeW(HKEY_CURRENT_USER, keyPath.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, keyPath.c_str());
}

bool PathExists(const std::wstring& path) {
    // True for folders as well as for files.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::string> FileBytes(const std::wstring& path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    if (!file)
        return std::nullopt;
    // An empty file gives an empty string, not nullopt.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::wstring UserFolder(int csidl) {
    wchar_t path[MAX_PATH] = L"";
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return path;
}

std::wstring ShortcutTarget(const std::wstring& linkPath) {
    CComRef<IShellLinkW> link;
    // CoCreateInstance fails unless COM is initialised on the calling thread. Any failure along
    // this path gives an empty string.
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.Out()))))
        return {};
    CComRef<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Out()))) ||
        FAILED(file->Load(linkPath.c_str(), STGM_READ)))
        return {};
    wchar_t target[MAX_PATH] = L"";
    // SLGP_RAWPATH returns the stored path as it is, without expanding environment variables.
    if (FAILED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)))
        return {};
    return target;
}
