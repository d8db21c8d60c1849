// CTrayProgressIcon: the icon the notification area shows for the countdown, drawn over the
// plain tray icon at its own size (the small-icon size of the system's DPI). A new icon is made
// only when its pixels would change: a countdown makes at most one icon per step of the pie,
// and keeps only the one it last handed out.
#pragma once

#include "framework/Afx.h"
#include "tray/TrayProgressPicture.h"

#include <shobjidl.h>

#include <memory>
#include <type_traits>

class CTrayProgressIcon {
public:
    // What the taskbar button shows, as the tray icon shows it.
    static TrayProgressState StateFor(TBPFLAG taskbarState);

    // The plain icon, borrowed: it must live as long as this object hands it out. The drawn
    // icons take its size.
    void SetPlainIcon(HICON plain);
    HICON GetPlainIcon() const { return m_plain; }

    // The icon for the state with partLeft (0 to 1) of the range left: the plain icon for the
    // plain state, or when nothing can be drawn; null before SetPlainIcon. An icon handed out
    // stays valid until the next call, or until this object goes.
    HICON IconFor(TrayProgressState state, double partLeft);

    // Drawn icons made so far; for the tests and benchmarks that count them.
    int GetIconsMade() const { return m_nIconsMade; }

private:
    struct Key {
        TrayProgressState state = TrayProgressState::Plain;
        int step = 0;
        bool operator==(const Key&) const = default;
    };
    struct IconDestroyer {
        void operator()(HICON icon) const { ::DestroyIcon(icon); }
    };
    using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;

    // The plain icon's pixels, read once, the first time an icon is drawn over them: nothing
    // of this is done at start-up.
    bool ReadPlainPixels();
    OwnedIcon MakeIcon(const CTrayProgressPicture::Pixels& pixels) const;

    HICON m_plain = nullptr;
    int m_nSize = 0;
    bool m_bPlainRead = false;
    CTrayProgressPicture::Pixels m_plainPixels;

    Key m_shownKey;
    CTrayProgressPicture::Pixels m_shownPixels; // of m_icon
    OwnedIcon m_icon;
    int m_nIconsMade = 0;
};
