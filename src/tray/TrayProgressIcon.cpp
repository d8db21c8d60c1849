/*
 * Turns a progress state into a tray icon. It reads the plain icon's pixels once as 32-bit
 * straight-alpha values, has CTrayProgressPicture paint over a copy, and builds an icon from the
 * result. There are two checks before new work: an unchanged Key (state, pie step) skips the
 * painting, and identical painted pixels skip making a new icon. Only the last drawn icon is
 * owned. SetPlainIcon drops it and every cached pixel, so the next drawn state reads the plain
 * icon anew.
 */
#include "tray/TrayProgressIcon.h"

#include "framework/DC.h"
#include "framework/GdiObject.h"

#include <algorithm>

namespace {
BITMAPINFO TopDownPixels(int size) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    // A negative height makes the bitmap top-down, so row 0 is the top row, matching the row-major
    // order the picture code uses.
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

bool ReadBitmap(HDC dc, HBITMAP bitmap, int size, CTrayProgressPicture::Pixels& pixels) {
    pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    BITMAPINFO info = TopDownPixels(size);
    // Counts as read only when all size rows were copied.
    return ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(size), pixels.data(), &info,
                       DIB_RGB_COLORS) == size;
}

bool HasAlpha(const CTrayProgressPicture::Pixels& pixels) {
    // Any nonzero alpha byte means the image carries its own alpha; otherwise the mask must supply
    // the shape.
    return std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p >> 24; });
}

// An image without an alpha channel takes its shape from the mask: set bits are transparent.
void AlphaFromMask(CTrayProgressPicture::Pixels& pixels, const CTrayProgressPicture::Pixels& mask) {
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (mask[i] & 0x00FFFFFF) ? 0 : (pixels[i] | 0xFF000000);
}
} // namespace

TrayProgressState CTrayProgressIcon::StateFor(TBPFLAG taskbarState) {
    switch (taskbarState) {
    case TBPF_NORMAL:
        return TrayProgressState::Counting;
    case TBPF_PAUSED:
        return TrayProgressState::Paused;
    case TBPF_ERROR:
        return TrayProgressState::Alerting;
    default:
        return TrayProgressState::Plain;
    }
}

void CTrayProgressIcon::SetPlainIcon(HICON plain) {
    m_plain = plain;
    m_bPlainRead = false;
    m_plainPixels.clear();
    m_shownKey = Key{};
    m_shownPixels.clear();
    m_icon.reset();
}

HICON CTrayProgressIcon::IconFor(TrayProgressState state, double partLeft) {
    if (!m_plain)
        return nullptr;
    // When the plain pixels cannot be read, every state falls back to the plain icon.
    if (state == TrayProgressState::Plain || !ReadPlainPixels()) {
        // Nothing drawn is kept once the plain icon shows again.
        m_shownKey = Key{};
        m_shownPixels.clear();
        m_icon.reset();
        return m_plain;
    }
    const bool stepped = state == TrayProgressState::Counting || state == TrayProgressState::Paused;
    // Alerting always uses step 0, so one alerting icon serves until the state changes. At size 16
    // there are 32 steps: partLeft 0.5 gives step 16.
    const Key key{state, stepped ? CTrayProgressPicture::StepFor(m_nSize, partLeft) : 0};
    if (m_icon && key == m_shownKey)
        return m_icon.get();

    CTrayProgressPicture::Pixels pixels = m_plainPixels;
    CTrayProgressPicture::Paint(pixels, m_nSize, key.state, key.step);
    m_shownKey = key;
    // A new key can paint the same pixels; the current icon is kept, and the key is already stored
    // for the next call.
    if (m_icon && pixels == m_shownPixels)
        return m_icon.get();
    OwnedIcon icon = MakeIcon(pixels);
    // If making the icon fails, the previous drawn icon, or else the plain one, is handed out
    // instead.
    if (!icon)
        return m_icon ? m_icon.get() : m_plain;
    ++m_nIconsMade;
    m_icon = std::move(icon);
    m_shownPixels = std::move(pixels);
    return m_icon.get();
}

bool CTrayProgressIcon::ReadPlainPixels() {
    // The first attempt's outcome is remembered: a failed read is not retried until SetPlainIcon.
    if (m_bPlainRead)
        return !m_plainPixels.empty();
    m_bPlainRead = true;
    ICONINFO parts{};
    if (!::GetIconInfo(m_plain, &parts))
        return false;
    CBitmap colour, mask;
    colour.Attach(parts.hbmColor);
    mask.Attach(parts.hbmMask);
    BITMAP shape{};
    // Only square icons with a colour bitmap are drawn over; anything else stays plain.
    if (!colour.GetSafeHandle() || !colour.GetBitmap(&shape) || shape.bmWidth <= 0 ||
        shape.bmWidth != shape.bmHeight)
        return false;
    const int size = shape.bmWidth;
    CWindowDC screen(static_cast<HWND>(nullptr));
    CTrayProgressPicture::Pixels pixels, maskPixels;
    if (!ReadBitmap(screen.GetSafeHdc(), colour, size, pixels))
        return false;
    if (!HasAlpha(pixels)) {
        if (!mask.GetSafeHandle() || !ReadBitmap(screen.GetSafeHdc(), mask, size, maskPixels))
            return false;
        AlphaFromMask(pixels, maskPixels);
    }
    m_nSize = size;
    m_plainPixels = std::move(pixels);
    return true;
}

// A 32-bit image with its alpha channel, and a mask that is set where the image is fully
// transparent, for whatever draws icons without the alpha channel.
CTrayProgressIcon::OwnedIcon
CTrayProgressIcon::MakeIcon(const CTrayProgressPicture::Pixels& pixels) const {
    BITMAPINFO info = TopDownPixels(m_nSize);
    void* bits = nullptr;
    CBitmap colour;
    colour.Attach(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!colour.GetSafeHandle() || !bits)
        return nullptr;
    std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));
    ::GdiFlush();

    // Rows of a monochrome bitmap are padded to 16 bits.
    const int stride = ((m_nSize + 15) / 16) * 2;
    std::vector<BYTE> maskBits(static_cast<size_t>(stride) * m_nSize, 0);
    for (int y = 0; y < m_nSize; ++y)
        for (int x = 0; x < m_nSize; ++x)
            if ((pixels[static_cast<size_t>(y) * m_nSize + x] >> 24) == 0)
                maskBits[static_cast<size_t>(y) * stride + x / 8] |=
                    static_cast<BYTE>(0x80 >> (x % 8));
    CBitmap mask;
    mask.Attach(::CreateBitmap(m_nSize, m_nSize, 1, 1, maskBits.data()));
    if (!mask.GetSafeHandle())
        return nullptr;

    ICONINFO parts{};
    parts.fIcon = TRUE;
    parts.hbmMask = mask;
    parts.hbmColor = colour;
    // The system makes the icon from copies of both bitmaps, so the local bitmaps can go when this
    // returns.
    return OwnedIcon(::CreateIconIndirect(&parts));
}
