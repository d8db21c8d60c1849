// CGlobalKeys: the Keys page's keys at work for the main window. They are registered as the
// window opens and again after the settings sheet's OK, given back while the sheet is open, and
// a key another program holds is tried again on a window timer until it is free. At start nobody
// is told of a refused key; after OK the user hears once of each key that does not work now.
#pragma once

#include "app/Hotkeys.h"

class CWnd;

class CGlobalKeys {
public:
    // The window timer that tries refused keys again, and how often.
    static constexpr UINT_PTR IDT_RETRY = 1235;
    static constexpr UINT kRetryMs = 5000;

    void Register(CWnd& window, const CTimerSettingsKeysPropertyPage& keys, bool tellRefused);
    // Gives back every key: while the sheet is open, a key typed into a box of the Keys page is
    // that box's new key, not the action it runs today.
    void Unregister() { m_hotkeys.Unregister(); }
    // The retry timer's tick: the timer ends once no key is refused any more.
    void Retry(CWnd& window);
    // The Keys page's action of a WM_HOTKEY; -1 for a key that is not ours.
    int ActionOf(WPARAM hotkeyId) const { return m_hotkeys.ActionOf(hotkeyId); }

private:
    void TellRefused(CWnd& window, const CTimerSettingsKeysPropertyPage& keys);

    CHotkeys m_hotkeys;
};
