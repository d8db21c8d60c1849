// COffscreenDC: drawing reaches the target only when the buffer goes, in one copy of its
// rectangle, and nothing it made outlives it.
#include "display/OffscreenDC.h"

#include <gtest/gtest.h>

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A screen-compatible memory DC standing in for a paint DC, white all over.
class Target {
public:
    Target() {
        HDC screen = ::GetDC(nullptr);
        m_dc.CreateCompatibleDC(nullptr);
        // The bitmap comes from the screen DC, not from m_dc: a freshly made memory DC holds a
        // one-by-one monochrome bitmap, so a bitmap compatible with it would be monochrome and
        // every colour check would fail.
        m_bitmap.CreateCompatibleBitmap(screen, 100, 60);
        ::ReleaseDC(nullptr, screen);
        // The destructor selects the original back, so m_bitmap is in no DC when it is deleted
        // after the destructor body.
        m_old = m_dc.SelectObject(m_bitmap);
        m_dc.FillSolidRect(0, 0, 100, 60, kWhite);
    }
    ~Target() { m_dc.SelectObject(m_old); }
    CDC m_dc;

private:
    CBitmap m_bitmap;
    HGDIOBJ m_old = nullptr;
};
} // namespace

TEST(OffscreenDCTest, CopiesItsRectangleToTheTargetWhenItGoes) {
    Target target;
    HDC memory = nullptr;
    HGDIOBJ bitmap = nullptr;
    {
        // The buffer's size comes from the rectangle: 40 - 10 by 25 - 5, a 30 by 20 bitmap.
        COffscreenDC dc(&target.m_dc, CRect(10, 5, 40, 25));
        memory = dc.m_hDC;
        bitmap = ::GetCurrentObject(memory, OBJ_BITMAP);
        ASSERT_NE(&target.m_dc.m_hDC, &dc.m_hDC);
        BITMAP info{};
        ASSERT_TRUE(::GetObjectW(bitmap, sizeof(info), &info));
        EXPECT_EQ(30, info.bmWidth);
        EXPECT_EQ(20, info.bmHeight);
        // Drawn in the target's coordinates, but not on the target yet.
        dc.FillSolidRect(0, 0, 100, 60, kRed);
        dc.SetPixel(12, 7, kBlue);
        EXPECT_EQ(kWhite, target.m_dc.GetPixel(12, 7));
        EXPECT_EQ(kWhite, target.m_dc.GetPixel(10, 5));
    }
    // Right and bottom edges are exclusive: (39, 24) is the last pixel copied, while x = 40 and y
    // = 25 stay white, and the fill outside the rectangle never arrives.
    EXPECT_EQ(kBlue, target.m_dc.GetPixel(12, 7));
    EXPECT_EQ(kRed, target.m_dc.GetPixel(10, 5));
    EXPECT_EQ(kRed, target.m_dc.GetPixel(39, 24));
    EXPECT_EQ(kWhite, target.m_dc.GetPixel(9, 5));
    EXPECT_EQ(kWhite, target.m_dc.GetPixel(40, 24));
    EXPECT_EQ(kWhite, target.m_dc.GetPixel(39, 25));
    // The memory DC and its bitmap went with it.
    EXPECT_EQ(0u, ::GetObjectType(memory));
    EXPECT_EQ(0u, ::GetObjectType(bitmap));
}

TEST(OffscreenDCTest, AllZeroRectangleMeansTheTargetsClipBox) {
    Target target;
    target.m_dc.IntersectClipRect(20, 10, 50, 30);
    {
        // With no rectangle given, the buffer takes the clip box set above: 50 - 20 by 30 - 10,
        // again 30 by 20.
        COffscreenDC dc(&target.m_dc);
        BITMAP info{};
        ASSERT_TRUE(::GetObjectW(::GetCurrentObject(dc.m_hDC, OBJ_BITMAP), sizeof(info), &info));
        EXPECT_EQ(30, info.bmWidth);
        EXPECT_EQ(20, info.bmHeight);
        dc.FillSolidRect(0, 0, 100, 60, kRed);
    }
    // GetPixel answers CLR_INVALID outside the clip region, so the clip is removed before reading
    // the pixels just outside the copied area.
    target.m_dc.SelectClipRgn(nullptr);
    EXPECT_EQ(kRed, target.m_dc.GetPixel(20, 10));
    EXPECT_EQ(kRed, target.m_dc.GetPixel(49, 29));
    EXPECT_EQ(kWhite, target.m_dc.GetPixel(19, 10));
    EXPECT_EQ(kWhite, target.m_dc.GetPixel(50, 29));
}

TEST(OffscreenDCTest, KeptMemoryDCIsBorrowedAndLeftAsFound) {
    Target target;
    CDC kept;
    kept.CreateCompatibleDC(&target.m_dc);
    CBitmap keptBitmap;
    keptBitmap.CreateCompatibleBitmap(target.m_dc.m_hDC, 30, 20);
    HGDIOBJ original = kept.SelectObject(keptBitmap);
    {
        COffscreenDC dc(&target.m_dc, CRect(10, 5, 40, 25), &kept);
        EXPECT_EQ(kept.m_hDC, dc.m_hDC);
        dc.FillSolidRect(10, 5, 30, 20, kRed);
        dc.SetPixel(11, 6, kBlue);
        EXPECT_EQ(kWhite, target.m_dc.GetPixel(11, 6));
    }
    EXPECT_EQ(kBlue, target.m_dc.GetPixel(11, 6));
    EXPECT_EQ(kRed, target.m_dc.GetPixel(39, 24));
    EXPECT_EQ(kWhite, target.m_dc.GetPixel(40, 24));
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), ::GetObjectType(kept.m_hDC));
    EXPECT_EQ(keptBitmap.m_hObject, ::GetCurrentObject(kept.m_hDC, OBJ_BITMAP));
    POINT origin{-1, -1};
    ::GetWindowOrgEx(kept.m_hDC, &origin);
    EXPECT_EQ(0, origin.x);
    EXPECT_EQ(0, origin.y);
    // Target pixel (11, 6) less the rectangle's corner (10, 5) gives (1, 1) in the kept bitmap,
    // where the blue pixel lies.
    EXPECT_EQ(kBlue, kept.GetPixel(1, 1));
    // keptBitmap is declared after kept and destroyed first, so it must be deselected here.
    kept.SelectObject(original);
}

TEST(OffscreenDCTest, DrawsStraightThroughWhenPrinting) {
    Target target;
    // With printing flagged, the buffer is expected to hand out the target's own handle, so (60,
    // 50), outside the rectangle, appears at once.
    target.m_dc.m_bPrinting = TRUE;
    {
        COffscreenDC dc(&target.m_dc, CRect(10, 5, 40, 25));
        EXPECT_EQ(target.m_dc.m_hDC, dc.m_hDC);
        EXPECT_TRUE(dc.IsPrinting());
        dc.SetPixel(60, 50, kBlue);
        EXPECT_EQ(kBlue, target.m_dc.GetPixel(60, 50));
    }
    // The target's handle is still the target's.
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), ::GetObjectType(target.m_dc.m_hDC));
    EXPECT_EQ(kBlue, target.m_dc.GetPixel(60, 50));
}
