// Whether the application's registry profile holds a value that reads back as what the settings
// keep there. A value that is missing, or stored in a type the profile calls cannot read, reads
// as the caller's default: to the settings that is a value the profile lacks.
#pragma once

#include "framework/String.h"

#include <span>

// A value's name in a page's section: format holds one %s, where the page's prefix goes.
CString ProfileValueName(const wchar_t* format, const CString& prefix);

bool ProfileHoldsInt(const wchar_t* section, const wchar_t* entry);
bool ProfileHoldsString(const wchar_t* section, const wchar_t* entry);

// Writes one value when it differs from `stored` (what this copy last read or wrote) or when the
// profile lacks it, and then remembers it in `stored`. A write that fails is tried again at the
// next save.
void SaveProfileIntIfChanged(const wchar_t* section, const wchar_t* entry, int value, int& stored);
void SaveProfileStringIfChanged(const wchar_t* section, const wchar_t* entry, const CString& value,
                                CString& stored);

// One value of a group that only makes sense whole (the parts of a duration, say), with what this
// copy last read or wrote for it.
struct ProfileIntPart {
    CString entry;
    int value;
    int& stored;
};

// Writes every part of the group when any part differs from what this copy last read or wrote,
// or the profile lacks any, and then remembers them: parts equal to what this copy read go too,
// since another copy may have stored other values there. A part that failed to write is tried
// again next time.
void SaveProfileIntGroup(const wchar_t* section, std::span<ProfileIntPart> parts);
