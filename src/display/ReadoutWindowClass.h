// ReadoutWindowClass: a static control that keeps a device context of its own, for readouts that
// draw straight onto the screen between paint passes. A static control's device context comes
// from a shared cache; taken by one of many windows in turn, it must first be fitted to that
// window's visible region, and under Wine that is a request to the window server at each draw.
// A device context of its own is fitted only when the window moves or something covers it.
#pragma once

namespace ReadoutWindowClass {
// The class name as a dialog template names it.
inline constexpr wchar_t kName[] = L"VantoraReadout";
// Registers the class once for the process; true when it is there to use.
bool Register();
} // namespace ReadoutWindowClass
