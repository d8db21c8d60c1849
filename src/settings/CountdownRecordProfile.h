// A kept countdown in the profile: a section of its own beside the settings' sections, one value
// for each part of the record. A section that lacks a value, or holds one in another type, keeps
// no countdown; whether the values hold together is the record's own question.
#pragma once

#include "countdown/CountdownRecord.h"

#include <optional>

// The main window's countdown.
inline constexpr wchar_t kMainCountdownSection[] = L"Countdown";

// Nothing when the section keeps no whole record.
std::optional<CountdownRecord> ReadCountdownRecord(const wchar_t* section);
// A ready record keeps nothing: the section is emptied. False when a value could not be written;
// what is there then reads as no record rather than as a mixture of two.
bool WriteCountdownRecord(const wchar_t* section, const CountdownRecord& record);
void ClearCountdownRecord(const wchar_t* section);
