#include "settings/ProfileValues.h"

#include "framework/WinApp.h"

CString ProfileValueName(const wchar_t* format, const CString& prefix) {
    CString name;
    name.Format(format, prefix.GetString());
    return name;
}

// A value the profile can read comes back the same whatever default is offered; only a value
// it cannot read answers with the default, and two different defaults then show it.
bool ProfileHoldsInt(const wchar_t* section, const wchar_t* entry) {
    CWinApp* app = AfxGetApp();
    return app->GetProfileInt(section, entry, 0) == app->GetProfileInt(section, entry, 1);
}

bool ProfileHoldsString(const wchar_t* section, const wchar_t* entry) {
    CWinApp* app = AfxGetApp();
    return app->GetProfileString(section, entry, L"") ==
           app->GetProfileString(section, entry, L"?");
}

void SaveProfileIntIfChanged(const wchar_t* section, const wchar_t* entry, int value, int& stored) {
    if (value == stored && ProfileHoldsInt(section, entry))
        return;
    if (AfxGetApp()->WriteProfileInt(section, entry, value))
        stored = value;
}

void SaveProfileStringIfChanged(const wchar_t* section, const wchar_t* entry, const CString& value,
                                CString& stored) {
    if (value == stored && ProfileHoldsString(section, entry))
        return;
    // An empty text is stored as an empty text, not removed.
    if (AfxGetApp()->WriteProfileString(section, entry, value.GetString()))
        stored = value;
}

namespace {
bool GroupNeedsWriting(const wchar_t* section, std::span<ProfileIntPart> parts) {
    for (const ProfileIntPart& part : parts) {
        if (part.value != part.stored || !ProfileHoldsInt(section, part.entry))
            return true;
    }
    return false;
}
} // namespace

// Written one part at a time, two copies would merge their groups into one neither chose.
void SaveProfileIntGroup(const wchar_t* section, std::span<ProfileIntPart> parts) {
    if (!GroupNeedsWriting(section, parts))
        return;
    for (ProfileIntPart& part : parts) {
        if (AfxGetApp()->WriteProfileInt(section, part.entry, part.value))
            part.stored = part.value;
    }
}
