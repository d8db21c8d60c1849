#include "framework/DpiRescaler.h"

#include "framework/DC.h"
#include "framework/Dpi.h"
#include "framework/SelectObject.h"

#include <cstdlib>
#include <algorithm>
#include <cwchar>

namespace {
// The scalable face the system's dialogs use.
const wchar_t kScalableDialogFace[] = L"MS Shell Dlg";

int ScaleBetween(int value, UINT from, UINT to) {
    return ::MulDiv(value, static_cast<int>(to), static_cast<int>(from));
}

bool IsDialog(HWND window) {
    wchar_t className[16] = L"";
    ::GetClassNameW(window, className, 16);
    return wcscmp(className, L"#32770") == 0;
}

// The height of the characters a font draws, without the room above them for accents.
int CharacterHeight(HFONT font, bool* scalable = nullptr) {
    CClientDC dc(nullptr);
    CSelectObject select(dc, font);
    TEXTMETRICW metrics{};
    if (!::GetTextMetricsW(dc, &metrics))
        return 0;
    if (scalable)
        *scalable = (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0;
    return metrics.tmHeight - metrics.tmInternalLeading;
}

int TextWidth(HFONT font, const std::wstring& text) {
    CClientDC dc(nullptr);
    CSelectObject select(dc, font);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

// Whether each text, set in the font, is no wider than its room.
bool Fits(HFONT font, const std::vector<std::wstring>& texts, const std::vector<int>& room) {
    for (size_t i = 0; i < texts.size(); ++i)
        if (TextWidth(font, texts[i]) > room[i])
            return false;
    return true;
}

std::wstring TextOf(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

HFONT FontOf(HWND window) {
    return reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
}

} // namespace

HFONT CDpiRescaler::MakeScaledFont(HFONT shown, UINT from, UINT to,
                                   const std::vector<std::wstring>& texts) {
    LOGFONTW logFont{};
    if (!shown || !::GetObjectW(shown, sizeof(logFont), &logFont))
        return nullptr;
    std::vector<int> room;
    for (const std::wstring& text : texts)
        room.push_back(ScaleBetween(TextWidth(shown, text), from, to) + 1);

    const int wanted = ScaleBetween(CharacterHeight(shown), from, to);
    logFont.lfHeight = -wanted;
    logFont.lfWidth = 0;
    if (HFONT font = ::CreateFontIndirectW(&logFont)) {
        bool scalable = true;
        const int got = CharacterHeight(font, &scalable);
        // One pixel either way is rounding; more is a bitmap face at a size it does not have.
        if ((scalable || std::abs(got - wanted) <= 1) && Fits(font, texts, room))
            return font;
        ::DeleteObject(font);
    }
    // Another face sets the same texts in other proportions: it is taken a little smaller where
    // it would run past the room the texts have in their scaled controls.
    wcsncpy(logFont.lfFaceName, kScalableDialogFace, LF_FACESIZE - 1);
    logFont.lfOutPrecision = OUT_TT_PRECIS;
    const int smallest = std::max(1, wanted * 3 / 4);
    for (int height = wanted;; --height) {
        logFont.lfHeight = -height;
        HFONT font = ::CreateFontIndirectW(&logFont);
        if (!font || height <= smallest || Fits(font, texts, room))
            return font;
        ::DeleteObject(font);
    }
}

void CDpiRescaler::TakeFirstLayout(HWND window, UINT dpi) {
    m_window = window;
    m_firstDpi = dpi;
    m_places.clear();
    m_firstFonts.clear();
    m_fonts.clear();
    std::vector<HWND> windows{window};
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        windows.push_back(child);
    for (HWND w : windows) {
        FirstPlace place{w, {}, nullptr, w != window && IsDialog(w)};
        if (w != window) {
            ::GetWindowRect(w, &place.rect);
            ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place.rect), 2);
        }
        HFONT shown = place.isDialog ? nullptr : FontOf(w);
        LOGFONTW logFont{};
        if (shown && ::GetObjectW(shown, sizeof(logFont), &logFont)) {
            FirstFont& first = m_firstFonts[shown];
            if (!first.copy) {
                first.copy = std::make_unique<CFont>();
                first.copy->CreateFontIndirect(&logFont);
            }
            // The window's own text is its caption, set in another font.
            if (std::wstring text = TextOf(w); w != window && !text.empty())
                first.texts.push_back(text);
            place.font = shown;
        }
        m_places.push_back(place);
    }
}

// At the first DPI the window shows its first fonts again; at any other each is made once.
HFONT CDpiRescaler::FontAt(HFONT first, UINT dpi, std::map<HFONT, HFONT>& made) {
    auto found = m_firstFonts.find(first);
    if (found == m_firstFonts.end() || !found->second.copy->GetSafeHandle())
        return nullptr;
    if (dpi == m_firstDpi)
        return *found->second.copy;
    if (auto already = made.find(first); already != made.end())
        return already->second;
    HFONT font = MakeScaledFont(*found->second.copy, m_firstDpi, dpi, found->second.texts);
    if (font) {
        auto owned = std::make_unique<CFont>();
        owned->Attach(font);
        m_fonts.push_back(std::move(owned));
    }
    made[first] = font;
    return font;
}

UINT CDpiRescaler::Follow(HWND window, UINT& laidOutDpi, UINT dpi) {
    const UINT from = laidOutDpi ? laidOutDpi : Dpi::ForWindow(window);
    if (!dpi || dpi == from)
        return 0;
    Rescale(window, from, dpi);
    laidOutDpi = dpi;
    return from;
}

void CDpiRescaler::TakeSuggested(HWND window, const RECT* suggested) {
    if (suggested)
        ::SetWindowPos(window, nullptr, suggested->left, suggested->top,
                       suggested->right - suggested->left, suggested->bottom - suggested->top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDpiRescaler::Rescale(HWND window, UINT from, UINT to) {
    if (!window || !from || !to || from == to)
        return;
    if (window != m_window)
        TakeFirstLayout(window, from);
    // The fonts of the previous change are released only once no control uses them any more.
    std::vector<std::unique_ptr<CFont>> previous;
    previous.swap(m_fonts);
    // A child may have gone since the first change.
    auto isOurs = [window](const FirstPlace& place) {
        return place.hWnd == window || ::GetParent(place.hWnd) == window;
    };
    std::map<HFONT, HFONT> made;
    for (const FirstPlace& place : m_places) {
        if (place.hWnd == window || !isOurs(place))
            continue;
        const int left = ScaleBetween(place.rect.left, m_firstDpi, to);
        const int top = ScaleBetween(place.rect.top, m_firstDpi, to);
        ::SetWindowPos(
            place.hWnd, nullptr, left, top, ScaleBetween(place.rect.right, m_firstDpi, to) - left,
            ScaleBetween(place.rect.bottom, m_firstDpi, to) - top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (const FirstPlace& place : m_places)
        if (HFONT font = place.font && isOurs(place) ? FontAt(place.font, to, made) : nullptr)
            ::SendMessageW(place.hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}
