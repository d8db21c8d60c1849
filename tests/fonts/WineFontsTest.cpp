// The fonts every test sees: Wine's own, copied into the prefix's font folder, and no font of the
// host. The dialogs are laid out in "MS Shell Dlg" and "MS Sans Serif", the readouts are sized
// from the dialogs, and the menus draw their check marks and caption pictures from "Marlett"; if
// any of these fell back to a host font, every pixel the other suites compare would depend on the
// machine the tests run on.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

namespace {
// What to do when Wine does not see its own fonts or sees the host's.
const char kHowToGetThem[] =
    "scripts/setup installs Wine's fonts (the fonts-wine package) and scripts/test makes the "
    "test prefix with a copy of them in drive_c/windows/Fonts; ctest runs Wine with "
    "FONTCONFIG_FILE=scripts/no-host-fonts.conf, so that it sees no host font, and a prefix "
    "first started with the host's fonts keeps them: scripts/test makes such a prefix anew.";

// The families of the fonts Wine brings with it.
const std::set<std::wstring> kWineFamilies = {
    L"Courier", L"Fixedsys", L"Marlett", L"MS Sans Serif", L"Small Fonts",
    L"Symbol",  L"System",   L"Tahoma",  L"Webdings",      L"Wingdings",
};

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// The face GDI really gives for a request of this face name.
std::wstring ResolvedFace(const wchar_t* face) {
    LOGFONTW logFont{};
    logFont.lfHeight = -11;
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(logFont.lfFaceName, face, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&logFont);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t resolved[LF_FACESIZE] = L"";
    GetTextFaceW(dc, LF_FACESIZE, resolved);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return resolved;
}

int CALLBACK AddFamily(const LOGFONTW* logFont, const TEXTMETRICW*, DWORD, LPARAM lParam) {
    std::wstring name = logFont->lfFaceName;
    // A vertical variant of a family carries an '@' before the family's name.
    if (!name.empty() && name[0] == L'@')
        name.erase(0, 1);
    reinterpret_cast<std::set<std::wstring>*>(lParam)->insert(name);
    return 1;
}

std::set<std::wstring> EnumeratedFamilies() {
    std::set<std::wstring> families;
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    HDC dc = CreateCompatibleDC(nullptr);
    EnumFontFamiliesExW(dc, &all, AddFamily, reinterpret_cast<LPARAM>(&families), 0);
    DeleteDC(dc);
    return families;
}

std::wstring FontFolder() {
    wchar_t windows[MAX_PATH] = L"";
    GetWindowsDirectoryW(windows, MAX_PATH);
    return std::wstring(windows) + L"\\Fonts\\";
}

std::string Listed(const std::set<std::wstring>& names) {
    std::string list;
    for (const std::wstring& name : names)
        list += (list.empty() ? "" : ", ") + Narrow(name);
    return list.empty() ? "none" : list;
}
} // namespace

TEST(WineFontsTest, TheFontFilesAreInThePrefixFontFolder) {
    for (const wchar_t* file : {L"tahoma.ttf", L"marlett.ttf", L"ms_sans_serif.ttf"}) {
        const std::wstring path = FontFolder() + file;
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(path.c_str()))
            << Narrow(path) << " is missing. " << kHowToGetThem;
    }
}

TEST(WineFontsTest, TheDialogMenuAndSymbolFacesResolveToThemselves) {
    for (const wchar_t* face : {L"MS Sans Serif", L"MS Shell Dlg", L"Tahoma", L"Marlett"}) {
        const std::wstring resolved = ResolvedFace(face);
        EXPECT_EQ(std::wstring(face), resolved)
            << "\"" << Narrow(face) << "\" resolves to \"" << Narrow(resolved)
            << "\": Wine does not see its own fonts. " << kHowToGetThem;
    }
}

TEST(WineFontsTest, EveryFamilyWineKnowsIsOneOfItsOwn) {
    const std::set<std::wstring> families = EnumeratedFamilies();
    std::set<std::wstring> foreign;
    std::set_difference(families.begin(), families.end(), kWineFamilies.begin(),
                        kWineFamilies.end(), std::inserter(foreign, foreign.end()));
    std::set<std::wstring> missing;
    std::set_difference(kWineFamilies.begin(), kWineFamilies.end(), families.begin(),
                        families.end(), std::inserter(missing, missing.end()));
    EXPECT_TRUE(foreign.empty()) << "fonts that are not Wine's are visible: " << Listed(foreign)
                                 << ". " << kHowToGetThem;
    EXPECT_TRUE(missing.empty()) << "Wine's own families are missing: " << Listed(missing) << ". "
                                 << kHowToGetThem;
}
