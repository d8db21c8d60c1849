// Reading what a setup program leaves in the user's profile: registry values under
// HKEY_CURRENT_USER, files, folders and shortcuts.
#pragma once

#include "support/BuildMachinePath.h"

#include <windows.h>

#include <optional>
#include <string>

std::optional<std::wstring> ReadUserString(const std::wstring& keyPath, const wchar_t* name);
std::optional<DWORD> ReadUserNumber(const std::wstring& keyPath, const wchar_t* name);
bool UserKeyExists(const std::wstring& keyPath);
bool WriteUserNumber(const std::wstring& keyPath, const wchar_t* name, DWORD value);
void DeleteUserValue(const std::wstring& keyPath, const wchar_t* name);
void DeleteUserTree(const std::wstring& keyPath);

bool PathExists(const std::wstring& path);
std::optional<std::string> FileBytes(const std::wstring& path);
// A folder of the user's profile, such as CSIDL_LOCAL_APPDATA or CSIDL_PROGRAMS.
std::wstring UserFolder(int csidl);
// Where a shell shortcut points, or empty when it cannot be read.
std::wstring ShortcutTarget(const std::wstring& linkPath);
