#include "MenuTestSupport.h"

#include "menu/MenuEnvironment.h"
#include "resource.h"

#include <cstdio>
#include <cstdlib>
#include <string>

CDibSurface::CDibSurface(int width, int height, COLORREF fill) : CPixelSection(width, height) {
    Fill(fill);
}

std::wstring DrawInFace(CDibSurface& surface, const wchar_t* face, wchar_t ch, const CRect& rect,
                        COLORREF colour) {
    LOGFONTW logFont{};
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
    CCustomDrawMenu* menu = root.FindCommand(command, position);
    return menu ? menu->GetRecord(position) : nullptr;
}

void SaveScreenshot(const wchar_t* name) {
    const wchar_t* folder = _wgetenv(L"VANTORA_SCREENSHOT_DIR");
    if (!folder)
        return;
    int width = ::GetSystemMetrics(SM_CXSCREEN);
    int height = ::GetSystemMetrics(SM_CYSCREEN);
    CDibSurface surface(width, height);
    HDC screen = ::GetDC(nullptr);
    ::BitBlt(surface.dc(), 0, 0, width, height, screen, 0, 0, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    CString path;
    path.Format(L"%s\\%s.bmp", folder, name);
    FILE* file = _wfopen(path, L"wb");
    if (!file)
        return;
    int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER fileHeader{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biSizeImage = static_cast<DWORD>(stride * height);
    fileHeader.bfType = 0x4D42;
    fileHeader.bfOffBits = sizeof(fileHeader) + sizeof(header);
    fileHeader.bfSize = fileHeader.bfOffBits + header.biSizeImage;
    fwrite(&fileHeader, sizeof(fileHeader), 1, file);
    fwrite(&header, sizeof(header), 1, file);
    BITMAPINFO info{};
    info.bmiHeader = header;
    std::string row(static_cast<size_t>(stride) * height, '\0');
    HBITMAP bitmap = static_cast<HBITMAP>(::GetCurrentObject(surface.dc(), OBJ_BITMAP));
    ::GetDIBits(surface.dc(), bitmap, 0, static_cast<UINT>(height), row.data(), &info,
                DIB_RGB_COLORS);
    fwrite(row.data(), 1, row.size(), file);
    fclose(file);
}

CString CErrorRecorder::s_texts;
int CErrorRecorder::s_count = 0;

CErrorRecorder::CErrorRecorder() {
    s_texts.Empty();
    s_count = 0;
    SetErrorMessageSink([](const CString& text) {
        s_texts += text;
        ++s_count;
    });
}

CErrorRecorder::~CErrorRecorder() {
    SetErrorMessageSink(nullptr);
}
