#include "framework/DpiRescaler.h"

#include "framework/DC.h"
#include "framework/SelectObject.h"

#include <cstdlib>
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

void MoveChildren(HWND window, UINT from, UINT to) {
    for (HWND child = ::GetWindow(window, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        const int left = ScaleBetween(rect.left, from, to);
        const int top = ScaleBetween(rect.top, from, to);
        ::SetWindowPos(child, nullptr, left, top, ScaleBetween(rect.right, from, to) - left,
                       ScaleBetween(rect.bottom, from, to) - top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
} // namespace

HFONT CDpiRescaler::MakeScaledFont(HFONT shown, UINT from, UINT to) {
    LOGFONTW logFont{};
    if (!shown || !::GetObjectW(shown, sizeof(logFont), &logFont))
        return nullptr;
    const int wanted = ScaleBetween(CharacterHeight(shown), from, to);
    logFont.lfHeight = -wanted;
    logFont.lfWidth = 0;
    HFONT font = ::CreateFontIndirectW(&logFont);
    bool scalable = true;
    const int got = font ? CharacterHeight(font, &scalable) : 0;
    // One pixel either way is rounding; more is a bitmap face at a size it does not have.
    if (font && (scalable || std::abs(got - wanted) <= 1))
        return font;
    if (font)
        ::DeleteObject(font);
    wcsncpy(logFont.lfFaceName, kScalableDialogFace, LF_FACESIZE - 1);
    logFont.lfOutPrecision = OUT_TT_PRECIS;
    return ::CreateFontIndirectW(&logFont);
}

HFONT CDpiRescaler::ScaledFont(HFONT shown, UINT from, UINT to, FontMap& made) {
    if (!shown)
        return nullptr;
    if (auto found = made.find(shown); found != made.end())
        return found->second;
    HFONT font = MakeScaledFont(shown, from, to);
    if (font) {
        auto owned = std::make_unique<CFont>();
        owned->Attach(font);
        m_fonts.push_back(std::move(owned));
    }
    made[shown] = font;
    return font;
}

void CDpiRescaler::Rescale(HWND window, UINT from, UINT to) {
    if (!window || !from || !to || from == to)
        return;
    // The fonts of the previous change are released only once no control uses them any more.
    std::vector<std::unique_ptr<CFont>> previous;
    previous.swap(m_fonts);
    FontMap made;
    RescaleTree(window, from, to, made);
}

void CDpiRescaler::RescaleTree(HWND window, UINT from, UINT to, FontMap& made) {
    auto fontOf = [](HWND w) {
        return reinterpret_cast<HFONT>(::SendMessageW(w, WM_GETFONT, 0, 0));
    };
    if (HFONT font = ScaledFont(fontOf(window), from, to, made))
        ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    MoveChildren(window, from, to);
    for (HWND child = ::GetWindow(window, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (IsDialog(child)) {
            RescaleTree(child, from, to, made);
            continue;
        }
        if (HFONT font = ScaledFont(fontOf(child), from, to, made))
            ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}
