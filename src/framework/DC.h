// CDC: a device context. A plain CDC borrows the handle it is given; CreateCompatibleDC makes
// one it owns. CPaintDC, CClientDC and CWindowDC acquire and release theirs by scope.
#pragma once

#include "framework/Rect.h"
#include "framework/String.h"

class CWnd;

class CDC {
public:
    CDC() = default;
    // Borrows dc, so nothing is deleted when the object goes.
    explicit CDC(HDC dc) : m_hDC(dc) {}
    // Virtual so that each scoped subclass gives back its handle in its own destructor before this
    // one runs.
    virtual ~CDC();
    // Not copyable, since two objects owning one DC would delete it twice.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Null until a handle is attached; the wrappers pass it to GDI unchecked.
    HDC m_hDC = nullptr;
    BOOL m_bPrinting = FALSE; // drawing goes to a printer: nothing to buffer against flicker
    operator HDC() const { return m_hDC; }
    BOOL IsPrinting() const { return m_bPrinting; }
    HDC GetSafeHdc() const { return m_hDC; }

    // A null pDC gives a DC compatible with the screen; on failure the present handle is kept and
    // FALSE returned.
    BOOL CreateCompatibleDC(CDC* pDC);
    // Deletes the previous handle first if it was owned, then borrows dc; answers whether dc is
    // non-null.
    BOOL Attach(HDC dc);
    // Hands the handle back without deleting or releasing it, and drops ownership.
    HDC Detach();

    // Returns the previously selected object, which must be selected back before the caller
    // deletes its own.
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
    BOOL MoveTo(int x, int y) { return ::MoveToEx(m_hDC, x, y, nullptr); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    // The DC's background colour changes only for the duration of the call.
    void FillSolidRect(const RECT* rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    BOOL FillRect(const RECT* rect, HBRUSH brush) { return ::FillRect(m_hDC, rect, brush); }
    BOOL FrameRect(const RECT* rect, HBRUSH brush) { return ::FrameRect(m_hDC, rect, brush); }
    // Draws a one-pixel frame, with the top and left edges in topLeft and the right and bottom
    // edges in bottomRight.
    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
    BOOL BitBlt(int x, int y, int width, int height, CDC* pSrc, int xSrc, int ySrc, DWORD rop) {
        // A null source passes a null DC, as raster operations that use no source expect.
        return ::BitBlt(m_hDC, x, y, width, height, pSrc ? pSrc->m_hDC : nullptr, xSrc, ySrc, rop);
    }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    BOOL DrawIconEx(int x, int y, HICON icon, int cx, int cy) {
        return ::DrawIconEx(m_hDC, x, y, icon, cx, cy, 0, nullptr, DI_NORMAL);
    }
    int DrawText(const wchar_t* text, int count, RECT* rect, UINT format) {
        return ::DrawTextW(m_hDC, text, count, rect, format);
    }
    int DrawText(const CString& text, RECT* rect, UINT format) {
        return DrawText(text, text.GetLength(), rect, format);
    }
    BOOL TextOut(int x, int y, const wchar_t* text, int count) {
        return ::TextOutW(m_hDC, x, y, text, count);
    }
    // Answers 0 by 0 when the measurement fails.
    CSize GetTextExtent(const wchar_t* text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    BOOL GetTextMetrics(TEXTMETRICW* metrics) const { return ::GetTextMetricsW(m_hDC, metrics); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    // SaveDC's result is the level that RestoreDC takes; a negative level counts back from the
    // latest save.
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    int IntersectClipRect(int l, int t, int r, int b) {
        return ::IntersectClipRect(m_hDC, l, t, r, b);
    }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int SelectClipRgn(HRGN region) { return ::SelectClipRgn(m_hDC, region); }

protected:
    bool m_bOwned = false; // made by CreateCompatibleDC, deleted with the object
};

// BeginPaint / EndPaint for one WM_PAINT.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    // Filled by BeginPaint; rcPaint is the area to repaint.
    PAINTSTRUCT m_ps{};

private:
    // Kept for EndPaint in the destructor.
    HWND m_hWnd;
};

// GetDC / ReleaseDC of a window's client area.
class CClientDC : public CDC {
public:
    // A null window gives a DC for the whole screen.
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};

// GetWindowDC / ReleaseDC of a whole window, frame included.
class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* pWnd);
    // Takes the handle directly; a null handle gives the screen's DC.
    explicit CWindowDC(HWND hWnd);
    ~CWindowDC() override;

private:
    HWND m_hWnd;
};
