// Test helpers for the readouts: a real top-level window holding one static control of a
// chosen client size with a display class subclassed onto it, and the pixels read back from
// the screen after a paint.
#pragma once

#include "framework/Wnd.h"

#include <vector>

// The pixels of a rectangle of a window's client area, as RGB colours.
class CapturedPixels {
public:
    CapturedPixels(HWND hWnd, const RECT& rect);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF At(int x, int y) const;
    // How many pixels of the whole capture have exactly this colour.
    int Count(COLORREF color) const;

private:
    int m_width;
    int m_height;
    std::vector<COLORREF> m_pixels;
};

class CReadoutHost {
public:
    static constexpr int kControlLeft = 10;
    static constexpr int kControlTop = 10;
    static constexpr int kParentWidth = 420;
    static constexpr int kParentHeight = 240;

    // Creates the parent hidden, the static control inside it, subclasses control onto the
    // static, and only then shows the parent: the first paint goes to the control's object.
    CReadoutHost(CWnd& control, int width, int height);
    ~CReadoutHost();
    CReadoutHost(const CReadoutHost&) = delete;
    CReadoutHost& operator=(const CReadoutHost&) = delete;

    CWnd& Parent() { return m_parent; }
    // The control's client area as painted on screen.
    CapturedPixels Capture() const;
    // The parent's client area, the control and its surroundings.
    CapturedPixels CaptureParent() const;
    // Resizes the control and has the new size painted.
    void ResizeControl(int width, int height);

private:
    CWnd m_parent;
    CWnd& m_control;
};

// Colours as the tests name them.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kDerivedGreen = RGB(0, 85, 0);
constexpr COLORREF kDimGreen = RGB(0, 40, 0);
