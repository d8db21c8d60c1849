// The painter on its own: what it keeps between passes draws exactly what a pass that makes
// its own objects draws, and no pass leaves an object behind.
#include "display/BackBuffer.h"
#include "display/SevenSegmentPainter.h"

#include "framework/DC.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
constexpr COLORREF kUntouched = RGB(255, 0, 255);

// A target like a window's paint DC: a memory DC compatible with the screen, with a bitmap
// larger than any client rectangle painted on it, filled with a colour no pass uses.
class TargetBitmap {
public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 130;

    TargetBitmap() {
        HDC screen = ::GetDC(nullptr);
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateCompatibleBitmap(screen, kWidth, kHeight);
        ::ReleaseDC(nullptr, screen);
        m_old = m_dc.SelectObject(m_bitmap);
        Clear();
    }
    ~TargetBitmap() { m_dc.SelectObject(m_old); }

    CDC* DC() { return &m_dc; }
    void Clear() { m_dc.FillSolidRect(0, 0, kWidth, kHeight, kUntouched); }

    std::vector<COLORREF> Pixels() {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        std::vector<DWORD> bits(kWidth * kHeight);
        m_dc.SelectObject(m_old); // GetDIBits wants the bitmap out of any DC
        ::GetDIBits(m_dc.m_hDC, m_bitmap, 0, kHeight, bits.data(), &info, DIB_RGB_COLORS);
        m_old = m_dc.SelectObject(m_bitmap);
        std::vector<COLORREF> pixels;
        pixels.reserve(bits.size());
        for (DWORD bgra : bits)
            pixels.push_back(RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF));
        return pixels;
    }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_old = nullptr;
};

SevenSegmentLook CountdownLook() {
    return SevenSegmentLook{{3, 20}, 3, 3, true, RGB(0, 0, 0), RGB(0, 255, 0), RGB(0, 40, 0)};
}

bool IsGdiObject(HGDIOBJ object) {
    return ::GetObjectType(object) != 0;
}
} // namespace

TEST(SevenSegmentPainterTest, KeptObjectsPaintEveryPixelAsAFreshPass) {
    struct Step {
        const char* name;
        CRect client;
        const wchar_t* text;
        void (*change)(SevenSegmentLook&);
    } steps[] = {
        {"first", CRect(0, 0, 196, 59), L"0", [](SevenSegmentLook&) {}},
        {"countdown", CRect(0, 0, 196, 59), L"00:09:59 900", [](SevenSegmentLook&) {}},
        {"same again", CRect(0, 0, 196, 59), L"00:09:59 900", [](SevenSegmentLook&) {}},
        {"lit colour", CRect(0, 0, 196, 59), L"12:34",
         [](SevenSegmentLook& look) { look.litColor = RGB(200, 100, 50); }},
        {"unlit colour", CRect(0, 0, 196, 59), L"12:34",
         [](SevenSegmentLook& look) { look.unlitColor = RGB(66, 33, 16); }},
        {"wider and taller", CRect(0, 0, 400, 120), L"-8.8: 7", [](SevenSegmentLook&) {}},
        {"smaller", CRect(0, 0, 50, 20), L"88", [](SevenSegmentLook&) {}},
        {"background", CRect(0, 0, 196, 59), L"5 5",
         [](SevenSegmentLook& look) { look.bkColor = RGB(10, 20, 30); }},
        {"thicker", CRect(0, 0, 300, 120), L"09:05:03 ",
         [](SevenSegmentLook& look) {
             look.size = {6, 35}, look.penWidth = 6, look.gapFactor = 2;
         }},
        {"no dim pattern", CRect(0, 0, 300, 120), L"09:05:03 ",
         [](SevenSegmentLook& look) { look.showUnlit = false; }},
    };
    CSevenSegmentPainter kept(CSevenSegmentPainter::Objects::Kept);
    CSevenSegmentPainter fresh(CSevenSegmentPainter::Objects::PerPass);
    TargetBitmap keptTarget, freshTarget;
    SevenSegmentLook look = CountdownLook();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(look);
        keptTarget.Clear();
        freshTarget.Clear();
        kept.Paint(keptTarget.DC(), step.client, step.text, look);
        fresh.Paint(freshTarget.DC(), step.client, step.text, look);
        std::vector<COLORREF> keptPixels = keptTarget.Pixels();
        std::vector<COLORREF> freshPixels = freshTarget.Pixels();
        ASSERT_EQ(freshPixels.size(), keptPixels.size());
        int different = 0, lit = 0;
        for (size_t i = 0; i < keptPixels.size(); ++i) {
            different += keptPixels[i] != freshPixels[i] ? 1 : 0;
            lit += keptPixels[i] == look.litColor ? 1 : 0;
        }
        EXPECT_EQ(0, different);
        EXPECT_GT(lit, 0);
        // Only the client rectangle is written: the pixels right of it and below it are not.
        const CRect& client = step.client;
        if (client.right < TargetBitmap::kWidth) {
            EXPECT_EQ(kUntouched, keptPixels[client.right]);
        }
        if (client.bottom < TargetBitmap::kHeight) {
            EXPECT_EQ(kUntouched, keptPixels[client.bottom * TargetBitmap::kWidth]);
        }
    }
}

TEST(SevenSegmentPainterTest, KeptObjectsAreRemadeOnlyWhenSizeOrColourChanges) {
    TargetBitmap target;
    SevenSegmentLook look = CountdownLook();
    std::vector<HGDIOBJ> first, second;
    {
        CSevenSegmentPainter painter;
        painter.Paint(target.DC(), CRect(0, 0, 196, 59), L"00:09:59 900", look);
        first = painter.KeptObjects();
        ASSERT_EQ(4u, first.size()); // memory DC, bitmap, lit pen, unlit pen
        EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), ::GetObjectType(first[0]));
        EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), ::GetObjectType(first[1]));
        EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), ::GetObjectType(first[2]));
        EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), ::GetObjectType(first[3]));

        // Another tick: nothing made, nothing freed.
        painter.Paint(target.DC(), CRect(0, 0, 196, 59), L"00:09:59 800", look);
        EXPECT_EQ(first, painter.KeptObjects());

        // A new lit colour replaces the lit pen alone; the old one is gone.
        look.litColor = RGB(200, 100, 50);
        painter.Paint(target.DC(), CRect(0, 0, 196, 59), L"00:09:59 700", look);
        second = painter.KeptObjects();
        ASSERT_EQ(4u, second.size());
        EXPECT_EQ(first[0], second[0]);
        EXPECT_EQ(first[1], second[1]);
        EXPECT_NE(first[2], second[2]);
        EXPECT_EQ(first[3], second[3]);
        EXPECT_FALSE(IsGdiObject(first[2]));

        // A new size replaces the memory DC and the bitmap.
        painter.Paint(target.DC(), CRect(0, 0, 250, 59), L"00:09:59 600", look);
        std::vector<HGDIOBJ> third = painter.KeptObjects();
        ASSERT_EQ(4u, third.size());
        EXPECT_FALSE(IsGdiObject(second[0]));
        EXPECT_FALSE(IsGdiObject(second[1]));
        EXPECT_EQ(second[2], third[2]);
        EXPECT_EQ(second[3], third[3]);
        second = third;
    }
    // The painter gone, nothing it made is left.
    for (HGDIOBJ object : second)
        EXPECT_FALSE(IsGdiObject(object));
}

TEST(SevenSegmentPainterTest, PassLeavesTheTargetAndTheKeptDCAsFound) {
    for (auto objects :
         {CSevenSegmentPainter::Objects::Kept, CSevenSegmentPainter::Objects::PerPass}) {
        TargetBitmap target;
        HDC dc = target.DC()->m_hDC;
        const HGDIOBJ pen = ::GetCurrentObject(dc, OBJ_PEN);
        const HGDIOBJ brush = ::GetCurrentObject(dc, OBJ_BRUSH);
        const HGDIOBJ bitmap = ::GetCurrentObject(dc, OBJ_BITMAP);
        const HGDIOBJ font = ::GetCurrentObject(dc, OBJ_FONT);
        CSevenSegmentPainter painter(objects);
        painter.Paint(target.DC(), CRect(0, 0, 196, 59), L"12:34 .-", CountdownLook());
        EXPECT_EQ(pen, ::GetCurrentObject(dc, OBJ_PEN));
        EXPECT_EQ(brush, ::GetCurrentObject(dc, OBJ_BRUSH));
        EXPECT_EQ(bitmap, ::GetCurrentObject(dc, OBJ_BITMAP));
        EXPECT_EQ(font, ::GetCurrentObject(dc, OBJ_FONT));
        POINT origin{-1, -1};
        ::GetWindowOrgEx(dc, &origin);
        EXPECT_EQ(0, origin.x);
        EXPECT_EQ(0, origin.y);

        std::vector<HGDIOBJ> kept = painter.KeptObjects();
        if (objects == CSevenSegmentPainter::Objects::PerPass) {
            EXPECT_TRUE(kept.empty());
            continue;
        }
        ASSERT_EQ(4u, kept.size());
        HDC keptDC = static_cast<HDC>(kept[0]);
        // No pen of the pass stays selected; only the kept bitmap does.
        EXPECT_EQ(::GetStockObject(BLACK_PEN), ::GetCurrentObject(keptDC, OBJ_PEN));
        EXPECT_EQ(kept[1], ::GetCurrentObject(keptDC, OBJ_BITMAP));
    }
}

namespace {
// The texts a countdown shows from `from` on, one per 100 ms tick.
std::vector<CString> CountdownTexts(int hours, int minutes, int seconds, int milliseconds,
                                    int count) {
    std::vector<CString> texts;
    int left = ((hours * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
    for (int i = 0; i < count && left >= 0; ++i, left -= 100) {
        CString text;
        text.Format(L"%02d:%02d:%02d %03d", left / 3600000, left / 60000 % 60, left / 1000 % 60,
                    left % 1000);
        texts.push_back(text);
    }
    return texts;
}

int DifferentPixels(TargetBitmap& a, TargetBitmap& b) {
    std::vector<COLORREF> pa = a.Pixels(), pb = b.Pixels();
    int different = 0;
    for (size_t i = 0; i < pa.size(); ++i)
        different += pa[i] != pb[i] ? 1 : 0;
    return different;
}
} // namespace

// A pass after the first redraws only the cells whose character changed; the result must still
// be the picture a pass drawing everything afresh gives, also where neighbouring cells overlap.
TEST(SevenSegmentPainterTest, RedrawingChangedCellsGivesEveryPixelOfAFreshPass) {
    struct Sequence {
        const char* name;
        CRect client;
        SevenSegmentLook look;
        std::vector<CString> texts;
    };
    const SevenSegmentLook countdown = CountdownLook();
    SevenSegmentLook clock{{3, 21}, 3, 2, true, RGB(0, 0, 0), RGB(0, 255, 0), RGB(0, 40, 0)};
    SevenSegmentLook thick{{6, 35}, 6, 2, true, RGB(10, 20, 30), RGB(255, 255, 0), RGB(60, 60, 0)};
    SevenSegmentLook widePen = countdown; // cells ink into each other
    widePen.penWidth = 11;
    widePen.gapFactor = 1;
    SevenSegmentLook litOnly = thick;
    litOnly.showUnlit = false;
    const std::vector<CString> midnight = {L"23:59:58 ", L"23:59:59 ", L"00:00:00 ",
                                           L"00:00:01 ", L"00:00:01 ", L"10:10:10 "};
    const std::vector<CString> mixed = {L"12:59:59", L"13:00:00", L"1-.8 :8",  L"1-.9 :8",
                                        L"8.-1: 8",  L"8:88:88",  L"88:88:88", L"12:34:56"};
    const Sequence sequences[] = {
        {"countdown across an hour", CRect(0, 0, 196, 59), countdown,
         CountdownTexts(1, 0, 1, 300, 40)},
        {"countdown across minutes", CRect(0, 0, 196, 59), countdown,
         CountdownTexts(0, 2, 0, 900, 700)},
        {"clock at midnight", CRect(0, 0, 196, 61), clock, midnight},
        {"thick strokes, colons and signs", CRect(0, 0, 400, 120), thick, mixed},
        {"pen wider than the gaps", CRect(0, 0, 196, 59), widePen, mixed},
        {"no dim pattern", CRect(0, 0, 400, 120), litOnly, mixed},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        CSevenSegmentPainter kept(CSevenSegmentPainter::Objects::Kept);
        CSevenSegmentPainter fresh(CSevenSegmentPainter::Objects::PerPass);
        TargetBitmap keptTarget, freshTarget;
        for (const CString& text : sequence.texts) {
            kept.Paint(keptTarget.DC(), sequence.client, text, sequence.look);
            fresh.Paint(freshTarget.DC(), sequence.client, text, sequence.look);
            ASSERT_EQ(0, DifferentPixels(keptTarget, freshTarget)) << text.GetString();
        }
    }
}

// What the kept picture is trusted for: a pixel it holds outside the changed cells survives the
// next pass, and any change of size or look draws everything again.
TEST(SevenSegmentPainterTest, RedrawsOnlyTheCellsWhoseCharacterChanged) {
    const CRect client(0, 0, 196, 59);
    SevenSegmentLook look = CountdownLook();
    CSevenSegmentPainter painter;
    TargetBitmap target;
    painter.Paint(target.DC(), client, L"00:00:00 000", look);
    HDC keptDC = static_cast<HDC>(painter.KeptObjects()[0]);
    const COLORREF mark = RGB(1, 2, 3);
    const POINT inFirstCell{1, 1}; // background of the first cell, far from the last digit
    auto markedAfter = [&](const wchar_t* text, const SevenSegmentLook& passLook,
                           const CRect& passClient) {
        ::SetPixel(keptDC, inFirstCell.x, inFirstCell.y, mark);
        painter.Paint(target.DC(), passClient, text, passLook);
        keptDC = static_cast<HDC>(painter.KeptObjects()[0]);
        return target.DC()->GetPixel(inFirstCell.x, inFirstCell.y) == mark;
    };
    EXPECT_TRUE(markedAfter(L"00:00:00 000", look, client));  // nothing changed
    EXPECT_TRUE(markedAfter(L"00:00:01 000", look, client));  // the last digit only
    EXPECT_FALSE(markedAfter(L"10:00:01 000", look, client)); // the first digit itself
    EXPECT_FALSE(markedAfter(L"1:00:01 000", look, client));  // cells moved
    SevenSegmentLook other = look;
    other.litColor = RGB(255, 0, 0);
    EXPECT_FALSE(markedAfter(L"1:00:01 000", other, client));               // another colour
    EXPECT_FALSE(markedAfter(L"1:00:01 000", other, CRect(0, 0, 197, 59))); // another size
}

// Which passes ask the target for its colour depth: a paint pass does, and remakes the kept
// bitmap when the answer differs; a draw between passes asks nothing and keeps it. A DC without
// a handle answers a depth of 0, as a target of another depth would answer another figure.
TEST(SevenSegmentPainterTest, OnlyAPaintPassAsksTheTargetForItsColourDepth) {
    TargetBitmap target;
    CDC unanswering;
    ASSERT_NE(target.DC()->GetDeviceCaps(BITSPIXEL), unanswering.GetDeviceCaps(BITSPIXEL));
    CBackBuffer buffer;
    CDC* kept = buffer.Prepare(target.DC(), CSize(196, 59));
    ASSERT_NE(nullptr, kept->m_hDC);
    const unsigned generation = buffer.Generation();

    EXPECT_EQ(kept, buffer.Prepare(&unanswering, CSize(196, 59), CBackBuffer::Depth::TrustKept));
    EXPECT_EQ(generation, buffer.Generation()) << "a draw between paint passes remade the bitmap";

    buffer.Prepare(&unanswering, CSize(196, 59), CBackBuffer::Depth::Check);
    EXPECT_NE(generation, buffer.Generation()) << "a paint pass kept a bitmap of another depth";
}

namespace {
// The picture by its first rule, stroke by stroke: the background, then in each cell the whole dim
// figure eight (not behind a colon or a minus sign) and the lit strokes over it.
void DrawWholeEightsUnderLitStrokes(CDC* pDC, const CRect& client, const wchar_t* text,
                                    const SevenSegmentLook& look) {
    pDC->FillSolidRect(&client, look.bkColor);
    CPen unlitPen(PS_SOLID, look.penWidth, look.unlitColor);
    CPen litPen(PS_SOLID, look.penWidth, look.litColor);
    auto draw = [pDC](int code, int x, const SevenSegmentLook& look, HPEN pen) {
        HGDIOBJ old = ::SelectObject(pDC->m_hDC, pen);
        for (const SevenSegment::Stroke& stroke : SevenSegment::CellStrokes(code, x, look.size)) {
            ::MoveToEx(pDC->m_hDC, stroke.from.x, stroke.from.y, nullptr);
            ::LineTo(pDC->m_hDC, stroke.to.x, stroke.to.y);
        }
        ::SelectObject(pDC->m_hDC, old);
    };
    const std::wstring_view chars(text);
    const std::vector<int> positions =
        SevenSegment::CellPositions(chars, look.size, look.gapFactor);
    for (size_t i = 0; i < positions.size(); ++i) {
        const wchar_t ch = chars[i];
        if (look.showUnlit && ch != L':' && ch != L'-')
            draw(SevenSegment::kUnlitCode, positions[i], look, unlitPen);
        const int code = SevenSegment::LitCode(ch);
        if (code != SevenSegment::kNoLitCode)
            draw(code, positions[i], look, litPen);
    }
}
} // namespace

// The painter draws only the dim segments a character leaves dark: the picture must be the one the
// whole dim eight under the lit strokes gives, for every character and at thin and thick strokes.
TEST(SevenSegmentPainterTest, DrawingOnlyTheDarkSegmentsGivesThePictureOfTheWholeEight) {
    struct Case {
        const char* name;
        SevenSegment::CellSize size;
        int penWidth;
    } cases[] = {{"thin", {1, 8}, 1}, {"countdown", {3, 20}, 3}, {"thick", {6, 35}, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SevenSegmentLook look = CountdownLook();
        look.size = c.size;
        look.penWidth = c.penWidth;
        for (const wchar_t* text : {L"01234", L"56789", L" -.:8"}) {
            SCOPED_TRACE(testing::Message() << "text " << CString(text).GetString());
            const CRect client(0, 0, TargetBitmap::kWidth, TargetBitmap::kHeight);
            TargetBitmap painted, reference;
            CSevenSegmentPainter painter(CSevenSegmentPainter::Objects::Kept);
            painter.Paint(painted.DC(), client, text, look);
            DrawWholeEightsUnderLitStrokes(reference.DC(), client, text, look);
            EXPECT_EQ(0, DifferentPixels(painted, reference));
        }
    }
}
