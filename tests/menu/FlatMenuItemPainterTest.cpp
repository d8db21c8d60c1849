/*
 * Tests the flat owner-drawn look by calling DrawItem directly into a DIB surface and reading
 * pixels back. The fixture loads the Help menu bar with toolbar icons, switches the system menu
 * colour to a classic grey and turns icon variants off; TearDown puts both back. Draw builds a
 * DRAWITEMSTRUCT from an item's id, record, state and rectangle, and DrawPopupItem does this for a
 * Help popup item in a 150 x 22 rectangle. Palette derives the expected colours from the menu
 * background and system colours, so the checks follow whatever theme is active.
 */
#include "MenuTestSupport.h"

#include "menu/CustomDrawMenu.h"
#include "menu/CustomDrawMenuIcons.h"
#include "menu/MenuEnvironment.h"
#include "resource.h"

#include <gtest/gtest.h>

namespace {
// The flat look's colours as the drawing must compute them for a menu.
struct Palette {
    // As the tests below check them: light is the text area, column the icon column, selection the
    // fill of a selected item and highlight its frame.
    COLORREF back, light, column, selection, highlight;
    explicit Palette(HMENU menu) {
        COLORREF window = GetSysColor(COLOR_WINDOW);
        back = GetMenuBackgroundColor(menu);
        light = Blend86(window, back);
        column = Blend86(back, window);
        // When the two blends come out as the same colour, the plain window and menu background
        // colours are expected instead.
        if (light == column) {
            light = window;
            column = back;
        }
        selection = GetSelectionFillColor();
        highlight = GetSysColor(COLOR_HIGHLIGHT);
    }
};

class FlatMenuItemPainterTest : public testing::Test {
protected:
    void SetUp() override {
        // The default theme here paints menus in the window colour, which folds the column
        // into the text area; a classic grey menu tells the two apart.
        m_originalMenu = GetSysColor(COLOR_MENU);
        // SetSysColors changes the colour for the whole session, so TearDown must restore the
        // saved value.
        SetMenuColor(RGB(212, 208, 200));
        LoadHelpMenu(m_bar);
        // A fatal failure here ends SetUp, and gtest then skips the test body, so m_help is never
        // used while null.
        ASSERT_TRUE(m_bar.UseToolbarIcons(IDR_MAINFRAME, nullptr));
        m_help = HelpPopup(m_bar);
        // The previous setting is returned and kept so that TearDown can restore it, including
        // after a test changes the setting itself.
        m_previousVariants = SetIconVariantDrawing(0);
    }
    // Undoes SetUp's changes in reverse order.
    void TearDown() override {
        SetIconVariantDrawing(m_previousVariants);
        SetMenuColor(m_originalMenu);
    }
    static void SetMenuColor(COLORREF color) {
        INT element = COLOR_MENU;
        SetSysColors(1, &element, &color);
    }

    void Draw(CCustomDrawMenu& menu, CDibSurface& surface, UINT id, CCustomDrawMenuItemData* record,
              UINT state, CRect rect) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.itemID = id;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = state;
        // For ODT_MENU, hwndItem carries the menu handle rather than a window, and itemData
        // carries the item's record.
        dis.hwndItem = reinterpret_cast<HWND>(menu.GetSafeHmenu());
        dis.hDC = surface.dc();
        dis.rcItem = rect;
        dis.itemData = reinterpret_cast<ULONG_PTR>(record);
        menu.DrawItem(&dis);
    }
    void DrawPopupItem(CDibSurface& surface, UINT id, UINT state) {
        // The record is searched for in the whole bar tree, not only the popup.
        Draw(*m_help, surface, id, RecordOf(m_bar, id), state, m_item);
    }

    CCustomDrawMenu m_bar;
    CCustomDrawMenu* m_help = nullptr;
    int m_previousVariants = 1;
    COLORREF m_originalMenu = 0;
    // Matches the 150 x 22 surfaces, so item coordinates equal surface coordinates.
    CRect m_item{0, 0, 150, 22};
};

// Where the normal image of the item lands: x = left + 3, y centred, rounded down.
constexpr int kIconX = 3;
// (22 - 15) / 2 = 7 / 2, which integer division makes 3.
constexpr int kIconY = (22 - 15) / 2;
// Where the Marlett glyphs of the 24 x 22 column go. Both boxes start from the column cut to the
// icons' 15 rows, centred with the odd row taken off too (rows 4 to 18): a check mark's box is
// that grown by 2 each way, a caption picture's is that itself; a glyph is drawn 2 inside it.
const CRect kCheckGlyph(0, 4, 24, 18);
// DrawInFace makes the font as tall as the box, so the check glyph is drawn 14 pixels high and the
// caption glyphs 10.
const CRect kCaptionGlyph(2, 6, 22, 16);
} // namespace

TEST_F(FlatMenuItemPainterTest, PlainItemHasTheIconColumnAndTheLightTextArea) {
    Palette colors(m_help->GetSafeHmenu());
    CDibSurface surface(150, 22);
    DrawPopupItem(surface, ID_MENU_ABOUT, 0);
    // No icon, no check: the column (16 + 8 pixels) stays empty.
    EXPECT_EQ(24 * 22, surface.Count(CRect(0, 0, 24, 22), colors.column));
    // x = 24 is the first text-area pixel beside the column; (149, 21) is the item's last pixel.
    EXPECT_EQ(colors.light, surface.Pixel(24, 0));
    EXPECT_EQ(colors.light, surface.Pixel(149, 21));
    // An unselected item has no frame at all.
    EXPECT_EQ(0, surface.Count(CRect(0, 0, 150, 22), colors.highlight));
    // Text starts at 24 + 4; a handful of pixels in the menu text colour show that the caption was
    // drawn.
    EXPECT_GT(surface.Count(CRect(28, 0, 135, 22), GetSysColor(COLOR_MENUTEXT)), 5);
}

TEST_F(FlatMenuItemPainterTest, SelectedItemIsFilledAndFramedAcrossTheWholeItem) {
    Palette colors(m_help->GetSafeHmenu());
    CDibSurface surface(150, 22);
    DrawPopupItem(surface, ID_MENU_ABOUT, ODS_SELECTED);
    // The four corners and the top middle lie on a one-pixel frame that runs across the column
    // too.
    for (POINT corner : {POINT{0, 0}, POINT{149, 0}, POINT{0, 21}, POINT{149, 21}, POINT{75, 0}})
        EXPECT_EQ(colors.highlight, surface.Pixel(corner.x, corner.y));
    // Inside the frame, the column's colour is replaced by the selection fill.
    EXPECT_EQ(colors.selection, surface.Pixel(2, 2));
    EXPECT_EQ(colors.selection, surface.Pixel(145, 18));
}

TEST_F(FlatMenuItemPainterTest, GreyedItemUnderTheMouseIsHighlightedWithGreyText) {
    Palette colors(m_help->GetSafeHmenu());
    CDibSurface surface(150, 22);
    DrawPopupItem(surface, ID_MENU_ABOUT, ODS_SELECTED | ODS_GRAYED | ODS_DISABLED);
    EXPECT_EQ(colors.highlight, surface.Pixel(0, 0));
    EXPECT_EQ(colors.selection, surface.Pixel(145, 18));
    EXPECT_GT(surface.Count(CRect(28, 0, 135, 22), GetSysColor(COLOR_GRAYTEXT)), 5);
    // Not one pixel in the normal text colour: the whole caption turns grey.
    EXPECT_EQ(0, surface.Count(CRect(28, 0, 135, 22), GetSysColor(COLOR_MENUTEXT)));
}

TEST_F(FlatMenuItemPainterTest, SeparatorIsAGreyLineAndNeverHighlighted) {
    Palette colors(m_help->GetSafeHmenu());
    CDibSurface surface(150, 9);
    // Position 1 of the Help popup is its separator.
    CCustomDrawMenuItemData* separator = m_help->GetRecord(1);
    Draw(*m_help, surface, 0, separator, ODS_SELECTED, CRect(0, 0, 150, 9));
    // From the text rectangle's left edge (24 + 4) to the item's right edge, at mid height.
    EXPECT_EQ(150 - 28, surface.Count(CRect(0, 4, 150, 5), GetSysColor(COLOR_GRAYTEXT)));
    // x = 27 is just left of where the line starts.
    EXPECT_EQ(colors.light, surface.Pixel(27, 4));
    EXPECT_EQ(colors.column, surface.Pixel(0, 0));
    EXPECT_EQ(colors.light, surface.Pixel(100, 3));
    // ODS_SELECTED is passed yet nothing is highlighted.
    EXPECT_EQ(0, surface.Count(CRect(0, 0, 150, 9), colors.highlight));
}

TEST_F(FlatMenuItemPainterTest, IconsComeFromTheirOwnImageOrTheVariantsBySetting) {
    CCustomDrawMenuItemData* home = RecordOf(m_bar, ID_MENU_HOMEPAGE);
    CCustomDrawMenuIcons& store = *home->m_pIcons;
    struct Case {
        int variants;
        UINT state;
        int image;
    } cases[] = {
        {0, 0, 3},                         // normal, the application's choice
        {1, 0, 4},                         // shaded
        {1, ODS_DISABLED | ODS_GRAYED, 5}, // faded
    };
    // Image 3 is expected with variants off, 4 when they are on, and 5 for a disabled item with
    // variants on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        SetIconVariantDrawing(c.variants);
        CDibSurface drawn(150, 22);
        DrawPopupItem(drawn, ID_MENU_HOMEPAGE, c.state);
        // The image alone, over the same column background.
        Palette colors(m_help->GetSafeHmenu());
        CDibSurface image(16, 15, colors.column);
        store.m_ImageList.Draw(image.dc(), c.image, POINT{0, 0}, ILD_NORMAL);
        int same = 0;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 16; ++x)
                same += drawn.Pixel(kIconX + x, kIconY + y) == image.Pixel(x, y);
        }
        // All 16 x 15 = 240 pixels must match.
        EXPECT_EQ(16 * 15, same);
    }
}

TEST_F(FlatMenuItemPainterTest, SelectedIconRisesAboveItsShadowUnlessChecked) {
    CCustomDrawMenuIcons& store = *RecordOf(m_bar, ID_MENU_EXIT)->m_pIcons;
    CDibSurface white(16, 15, RGB(255, 255, 255));
    CDibSurface black(16, 15, RGB(0, 0, 0));
    // Drawing the same image over white and over black: pixels that come out equal are opaque, the
    // rest show the background.
    store.m_ImageList.Draw(white.dc(), 9, POINT{0, 0}, ILD_NORMAL);
    store.m_ImageList.Draw(black.dc(), 9, POINT{0, 0}, ILD_NORMAL);
    struct Case {
        UINT state;
        int offset;
    } cases[] = {{ODS_SELECTED, -1}, {ODS_SELECTED | ODS_CHECKED, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        CDibSurface drawn(150, 22);
        DrawPopupItem(drawn, ID_MENU_EXIT, c.state);
        int opaque = 0;
        int matching = 0;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 16; ++x) {
                if (white.Pixel(x, y) != black.Pixel(x, y))
                    continue;
                ++opaque;
                matching +=
                    drawn.Pixel(kIconX + c.offset + x, kIconY + c.offset + y) == white.Pixel(x, y);
            }
        }
        // Enough opaque pixels that the comparison means something.
        EXPECT_GT(opaque, 20);
        EXPECT_EQ(opaque, matching);
    }
}

TEST_F(FlatMenuItemPainterTest, CheckedItemWithoutIconShowsAFramedMarlettCheck) {
    Palette colors(m_help->GetSafeHmenu());
    CDibSurface surface(150, 22);
    DrawPopupItem(surface, ID_MENU_ABOUT, ODS_CHECKED);
    // The column shrunk by 1 (2 on the right) is framed and filled with a highlight blend.
    EXPECT_EQ(colors.highlight, surface.Pixel(1, 1));
    // (1, 1) to (21, 20) is the column shrunk by 1 on the left, top and bottom and by 2 on the
    // right: 24 - 2 - 1 = 21 and 22 - 1 - 1 = 20.
    EXPECT_EQ(colors.highlight, surface.Pixel(21, 20));
    EXPECT_EQ(Blend86(colors.column, colors.highlight), surface.Pixel(2, 2));
    // Outside the frame, the column colour is untouched.
    EXPECT_EQ(colors.column, surface.Pixel(0, 0));
    // Inside the frame, Marlett's own check mark, pixel for pixel.
    const CRect inside(2, 2, 21, 20);
    CDibSurface marlett(150, 22, Blend86(colors.column, colors.highlight));
    // A missing font would be silently replaced by another face, so the resolved name is checked
    // first.
    ASSERT_EQ(std::wstring(L"Marlett"),
              DrawInFace(marlett, L"Marlett", L'b', kCheckGlyph, GetSysColor(COLOR_MENUTEXT)))
        << "no Marlett font: run the tests with scripts/test, whose prefix has Wine's fonts";
    CDibSurface plain(150, 22, Blend86(colors.column, colors.highlight));
    // The reference must differ from a blank fill, or comparing against it would prove nothing.
    EXPECT_GT(marlett.CountDifferences(plain, inside), 0) << "Marlett draws no check";
    EXPECT_EQ(0, surface.CountDifferences(marlett, inside));
    // The comparison tells the glyph from a letter b that a missing Marlett would give.
    CDibSurface letter(150, 22, Blend86(colors.column, colors.highlight));
    DrawInFace(letter, L"Tahoma", L'b', kCheckGlyph, GetSysColor(COLOR_MENUTEXT));
    // A letter from another face must differ from the glyph, so the pixel-exact match above can
    // only come from Marlett.
    EXPECT_GT(letter.CountDifferences(marlett, inside), 0);
}

TEST_F(FlatMenuItemPainterTest, SystemCommandsShowTheirCaptionGlyphs) {
    CCustomDrawMenu menu;
    HMENU popup = CreatePopupMenu();
    struct Case {
        UINT id;
        const wchar_t* text;
        wchar_t glyph; // of Marlett; 0 for none
    } cases[] = {{SC_CLOSE, L"&Close", L'r'},
                 {SC_MINIMIZE, L"Mi&nimize", L'0'},
                 {SC_MAXIMIZE, L"Ma&ximize", L'1'},
                 {SC_RESTORE, L"&Restore", L'2'},
                 {SC_MOVE, L"&Move", 0}};
    for (const Case& c : cases)
        AppendMenuW(popup, MF_STRING, c.id, c.text);
    menu.Attach(popup);
    // Converting creates one record per item in append order, so GetRecord(position++) follows the
    // cases.
    menu.ConvertItems();
    Palette colors(popup);
    const CRect column(0, 0, 24, 22);
    // The column as it looks with nothing drawn on it.
    CDibSurface plain(150, 22, colors.column);
    int position = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDibSurface surface(150, 22);
        // Each item gets a fresh surface, so glyphs from earlier cases cannot carry over.
        Draw(menu, surface, c.id, menu.GetRecord(position++), 0, m_item);
        // The column as it would be with nothing but Marlett's glyph drawn on it.
        CDibSurface expected(150, 22, colors.column);
        if (c.glyph) {
            ASSERT_EQ(std::wstring(L"Marlett"),
                      DrawInFace(expected, L"Marlett", c.glyph, kCaptionGlyph,
                                 GetSysColor(COLOR_MENUTEXT)))
                << "no Marlett font: run the tests with scripts/test, whose prefix has Wine's "
                   "fonts";
            // Marlett's small glyphs may be all smoothed edges: no pixel in the text colour.
            EXPECT_GT(expected.CountDifferences(plain, column), 0) << "Marlett draws nothing";
        }
        // SC_MOVE expects a bare column: no glyph at all.
        EXPECT_EQ(0, surface.CountDifferences(expected, column));
    }
}

TEST_F(FlatMenuItemPainterTest, PressedBarItemIsFilledLikeTheColumnWithADarkFrameAndAShadow) {
    Palette colors(m_bar.GetSafeHmenu());
    COLORREF back = GetMenuBackgroundColor(m_bar.GetSafeHmenu());
    CRect item(10, 0, 60, 19);
    // With one popup open the bar item is drawn pressed; test 273 sets 0 for the hot look.
    m_bar.m_nOpenPopups = 1;
    CDibSurface surface(70, 19);
    Draw(m_bar, surface, 0, m_bar.GetRecord(0), ODS_SELECTED, item);
    // The frame colour is darkened from the default menu background.
    COLORREF dark = DarkenColor(128, GetMenuBackgroundColor(nullptr));
    EXPECT_EQ(dark, surface.Pixel(10, 0));
    // 55 is 60 - 4 - 1: the frame ends before the 4 shadow columns.
    EXPECT_EQ(dark, surface.Pixel(55, 18));
    EXPECT_EQ(colors.column, surface.Pixel(12, 2));
    // k = 1 is the rightmost column, x = 59, darkened by 30; k = 4 is x = 56, next to the frame,
    // darkened by 120.
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        int x = 60 - k;
        // Row 2 is above where the shadow starts.
        EXPECT_EQ(back, surface.Pixel(x, 2));
        // At row 5 the shadow is still fading in, 12 per step of k instead of 30.
        EXPECT_EQ(DarkenColor(6 * k * 2, back), surface.Pixel(x, 5));
        EXPECT_EQ(DarkenColor(30 * k, back), surface.Pixel(x, 12));
        EXPECT_EQ(DarkenColor(30 * k, back), surface.Pixel(x, 18));
    }
}

TEST_F(FlatMenuItemPainterTest, BarItemSelectedWithNoPopupOpenIsDrawnHot) {
    Palette colors(m_bar.GetSafeHmenu());
    COLORREF back = GetMenuBackgroundColor(m_bar.GetSafeHmenu());
    m_bar.m_nOpenPopups = 0;
    CDibSurface surface(70, 19);
    Draw(m_bar, surface, 0, m_bar.GetRecord(0), ODS_SELECTED, CRect(10, 0, 60, 19));
    EXPECT_EQ(colors.highlight, surface.Pixel(10, 0));
    EXPECT_EQ(colors.highlight, surface.Pixel(55, 18));
    EXPECT_EQ(colors.selection, surface.Pixel(12, 2));
    // No shadow, and the bar's own background beside the frame.
    EXPECT_EQ(back, surface.Pixel(58, 12));
    // 58 and 59 would fall in the shadow of a pressed item.
    EXPECT_EQ(back, surface.Pixel(59, 12));
}

TEST_F(FlatMenuItemPainterTest, InactiveBarItemHasGreyTextAndNoHighlight) {
    Palette colors(m_bar.GetSafeHmenu());
    CDibSurface surface(70, 19);
    // Hot-light alone does not highlight an inactive bar item.
    Draw(m_bar, surface, 0, m_bar.GetRecord(0), ODS_INACTIVE | ODS_HOTLIGHT, CRect(10, 0, 60, 19));
    EXPECT_EQ(0, surface.Count(CRect(0, 0, 70, 19), colors.highlight));
    EXPECT_GT(surface.Count(CRect(10, 0, 56, 19), GetSysColor(COLOR_GRAYTEXT)), 5);
}

TEST_F(FlatMenuItemPainterTest, HighContrastSelectsInTheHighlightColourFramedInButtonText) {
    SetHighContrastFlag(TRUE);
    CDibSurface surface(150, 22);
    DrawPopupItem(surface, ID_MENU_ABOUT, ODS_SELECTED);
    CDibSurface unselected(150, 22);
    DrawPopupItem(unselected, ID_MENU_ABOUT, 0);
    // Cleared straight after the two draws and before any check.
    SetHighContrastFlag(FALSE);
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), surface.Pixel(0, 0));
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), surface.Pixel(149, 21));
    // (145, 18) is inside the frame: the fill is the plain highlight colour.
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), surface.Pixel(145, 18));
    // Unselected text in high contrast uses the window text colour.
    EXPECT_GT(unselected.Count(CRect(28, 0, 135, 22), GetSysColor(COLOR_WINDOWTEXT)), 5);
}
