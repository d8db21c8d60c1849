// CScopedClip: inside its scope drawing reaches only the rectangle (within any clip already set),
// and afterwards the context clips exactly as before, whether it had a clip or none.
#include "display/ScopedClip.h"

#include <gtest/gtest.h>

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

class ClipTarget {
public:
    ClipTarget() {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        m_bitmap = ::CreateCompatibleBitmap(screen, 100, 60);
        ::ReleaseDC(nullptr, screen);
        m_old = ::SelectObject(m_dc, m_bitmap);
        Fill(kWhite);
    }
    ~ClipTarget() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    void Fill(COLORREF color) const {
        const RECT all{0, 0, 100, 60};
        ::SetBkColor(m_dc, color);
        ::ExtTextOutW(m_dc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
    }
    // The clip region as the context holds it now, or none.
    bool ClipIs(const RECT* expected) const {
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        const int state = ::GetClipRgn(m_dc, region);
        bool same = false;
        if (!expected) {
            same = state == 0;
        } else if (state == 1) {
            HRGN wanted = ::CreateRectRgnIndirect(expected);
            same = ::EqualRgn(region, wanted) != FALSE;
            ::DeleteObject(wanted);
        }
        ::DeleteObject(region);
        return same;
    }
    HDC m_dc = nullptr;

private:
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};
} // namespace

TEST(ScopedClipTest, DrawsOnlyInsideAndLeavesNoClipWhereThereWasNone) {
    ClipTarget target;
    {
        CScopedClip clip(target.m_dc, RECT{10, 10, 30, 30});
        target.Fill(kRed);
    }
    EXPECT_EQ(kRed, ::GetPixel(target.m_dc, 10, 10));
    EXPECT_EQ(kRed, ::GetPixel(target.m_dc, 29, 29));
    EXPECT_EQ(kWhite, ::GetPixel(target.m_dc, 30, 30));
    EXPECT_EQ(kWhite, ::GetPixel(target.m_dc, 9, 20));
    EXPECT_TRUE(target.ClipIs(nullptr));
    target.Fill(kRed); // nothing clips any more
    EXPECT_EQ(kRed, ::GetPixel(target.m_dc, 90, 50));
}

TEST(ScopedClipTest, NarrowsAnEarlierClipAndGivesItBack) {
    ClipTarget target;
    const RECT earlier{0, 0, 20, 60};
    ::IntersectClipRect(target.m_dc, earlier.left, earlier.top, earlier.right, earlier.bottom);
    {
        CScopedClip clip(target.m_dc, RECT{10, 0, 40, 60});
        target.Fill(kRed);
    }
    EXPECT_EQ(kRed, ::GetPixel(target.m_dc, 15, 5));
    EXPECT_EQ(kWhite, ::GetPixel(target.m_dc, 5, 5));  // outside the scope's rectangle
    EXPECT_EQ(kWhite, ::GetPixel(target.m_dc, 25, 5)); // outside the earlier clip
    EXPECT_TRUE(target.ClipIs(&earlier));
}

// The painter shifts its buffer's origin: the rectangle is in the context's own coordinates.
TEST(ScopedClipTest, TakesTheRectangleInLogicalCoordinates) {
    ClipTarget target;
    ::SetWindowOrgEx(target.m_dc, 50, 0, nullptr);
    {
        CScopedClip clip(target.m_dc, RECT{50, 0, 60, 10});
        target.Fill(kRed);
    }
    ::SetWindowOrgEx(target.m_dc, 0, 0, nullptr);
    EXPECT_EQ(kRed, ::GetPixel(target.m_dc, 5, 5));
    EXPECT_EQ(kWhite, ::GetPixel(target.m_dc, 55, 5));
    EXPECT_TRUE(target.ClipIs(nullptr));
}
