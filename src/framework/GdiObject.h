// CGdiObject and its kinds: each owns one GDI handle and deletes it when it goes, unless the
// handle was only borrowed (FromHandle-style wrappers pass owns = false).
#pragma once

#include "framework/Afx.h"

// Holds at most one handle in m_hObject; copying is deleted so that a copy cannot delete the same
// handle a second time.
class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Deletes any handle held before taking the new one, and answers whether the new one is
    // non-null; a create call that fails thus leaves the object empty, since its old handle is
    // gone too.
    BOOL Attach(HGDIOBJ handle) {
        DeleteObject();
        m_hObject = handle;
        return handle != nullptr;
    }
    // Hands the handle out without deleting it; the caller then owns it and the object is empty.
    HGDIOBJ Detach() {
        HGDIOBJ handle = m_hObject;
        m_hObject = nullptr;
        return handle;
    }
    // Answers FALSE on an empty object, else what ::DeleteObject says; the handle is cleared
    // either way, so a second call or the destructor does nothing more.
    BOOL DeleteObject() {
        if (!m_hObject)
            return FALSE;
        BOOL result = ::DeleteObject(m_hObject);
        m_hObject = nullptr;
        return result;
    }
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color) {
        return Attach(::CreatePen(style, width, color));
    }
    // The conversions cast the stored handle without checking its kind; an empty object gives
    // null.
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTW* logFont) {
        return Attach(::CreateFontIndirectW(logFont));
    }
    int GetLogFont(LOGFONTW* logFont) const {
        return ::GetObjectW(m_hObject, sizeof(LOGFONTW), logFont);
    }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CBitmap : public CGdiObject {
public:
    BOOL CreateCompatibleBitmap(HDC dc, int width, int height) {
        return Attach(::CreateCompatibleBitmap(dc, width, height));
    }
    BOOL LoadBitmap(UINT id);
    BOOL GetBitmap(BITMAP* info) const {
        return ::GetObjectW(m_hObject, sizeof(BITMAP), info) != 0;
    }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
    BOOL CreateRectRgnIndirect(const RECT* rect) { return Attach(::CreateRectRgnIndirect(rect)); }
    // Writes the combination of regions a and b into this object's region, which must already
    // exist, and answers what ::CombineRgn answers.
    int CombineRgn(HRGN a, HRGN b, int mode) {
        return ::CombineRgn(static_cast<HRGN>(m_hObject), a, b, mode);
    }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};
