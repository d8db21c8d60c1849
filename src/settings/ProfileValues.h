// Whether the application's registry profile holds a value that reads back as what the settings
// keep there. A value that is missing, or stored in a type the profile calls cannot read, reads
// as the caller's default: to the settings that is a value the profile lacks.
#pragma once

bool ProfileHoldsInt(const wchar_t* section, const wchar_t* entry);
bool ProfileHoldsString(const wchar_t* section, const wchar_t* entry);
