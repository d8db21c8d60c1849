/*
 * Implements the test helpers: a DIB surface filled with one colour, drawing one character in a
 * named font while reporting the face GDI actually chose, lookups in the Help menu tree, a screen
 * capture saved as a bitmap, and an error recorder. The recorder keeps its texts and count in
 * static fields, so every live recorder shares them.
 */
#include "MenuTestSupport.h"

#include "menu/MenuEnvironment.h"
#include "resource.h"
#include "support/BmpFile.h"

#include <cstdlib>
#include <string>

CDibSurface::CDibSurface(int width, int height, COLORREF fill) : CPixelSection(width, height) {
    Fill(fill);
}

std::wstring DrawInFace(CDibSurface& surface, const wchar_t* face, wchar_t ch, const CRect& rect,
                        COLORREF colour) {
    LOGFONTW logFont{};
    // A negative height asks GDI for the character height in pixels, so the glyph fills the
    // rectangle's height.
    logFont.lfHeight = -rect.Height();
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(logFont.lfFaceName, face, LF_FACESIZE);
    HFONT font = ::CreateFontIndirectW(&logFont);
    HGDIOBJ oldFont = ::SelectObject(surface.dc(), font);
    wchar_t resolved[LF_FACESIZE] = L"";
    ::GetTextFaceW(surface.dc(), LF_FACESIZE, resolved);
    COLORREF oldColour = ::SetTextColor(surface.dc(), colour);
    int oldMode = ::SetBkMode(surface.dc(), TRANSPARENT);
    RECT area = rect;
    ::DrawTextW(surface.dc(), &ch, 1, &area, DT_CENTER | DT_SINGLELINE);
    ::SetBkMode(surface.dc(), oldMode);
    ::SetTextColor(surface.dc(), oldColour);
    ::SelectObject(surface.dc(), oldFont);
    ::DeleteObject(font);
    return resolved;
}

void LoadHelpMenu(CCustomDrawMenu& bar) {
    bar.LoadOwnerDrawnMenu(IDR_HELPMENU);
}

CCustomDrawMenu* HelpPopup(CCustomDrawMenu& bar) {
    return dynamic_cast<CCustomDrawMenu*>(
        CMenu::FromHandlePermanent(::GetSubMenu(bar.GetSafeHmenu(), 0)));
}

CCustomDrawMenuItemData* RecordOf(CCustomDrawMenu& root, UINT command) {
    int position = -1;
    // FindCommand fills in position only when it finds the command.
    CCustomDrawMenu* menu = root.FindCommand(command, position);
    return menu ? menu->GetRecord(position) : nullptr;
}

void SaveScreenshot(const wchar_t* name) {
    const wchar_t* folder = _wgetenv(L"VANTORA_SCREENSHOT_DIR");
    // Without the variable no file is written and the call does nothing.
    if (!folder)
        return;
    int width = ::GetSystemMetrics(SM_CXSCREEN);
    int height = ::GetSystemMetrics(SM_CYSCREEN);
    CPixelSection surface(width, height);
    HDC screen = ::GetDC(nullptr);
    surface.CopyFrom(screen, 0, 0);
    ::ReleaseDC(nullptr, screen);
    CString path;
    path.Format(L"%s\\%s.bmp", folder, name);
    SaveBmp(path, width, height, surface.Colors());
}

CString CErrorRecorder::s_texts;
int CErrorRecorder::s_count = 0;

CErrorRecorder::CErrorRecorder() {
    s_texts.Empty();
    s_count = 0;
    // Every reported error is appended to s_texts and counted until the destructor removes the
    // sink.
    SetErrorMessageSink([](const CString& text) {
        s_texts += text;
        ++s_count;
    });
}

CErrorRecorder::~CErrorRecorder() {
    SetErrorMessageSink(nullptr);
}
