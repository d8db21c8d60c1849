/*
 * Checks the icon stores that a custom-drawn menu builds from a toolbar resource. It covers which
 * toolbar image each menu command gets, how one store is shared and counted between menus, the
 * colours of the shaded and faded copies, and how often a refresh rebuilds the stores. Each test
 * loads the help menu into a fresh menu object, so the stores it makes are let go when that object
 * leaves scope. Colours are checked by drawing images onto small surfaces and reading single
 * pixels back.
 */
#include "MenuTestSupport.h"

#include "menu/CustomDrawMenu.h"
#include "menu/CustomDrawMenuIcons.h"
#include "menu/MenuEnvironment.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Counts the stores in the global list. A list that does not exist yet counts as zero.
int StoreCount() {
    auto* list = CCustomDrawMenuIcons::GetStoreList();
    return list ? static_cast<int>(list->size()) : 0;
}

struct Pixel {
    int x, y;
    COLORREF color;
};

// The pixels of an image that are drawn the same over black and over white: the opaque ones.
std::vector<Pixel> OpaquePixels(const CCustomDrawMenuIcons& store, int index) {
    // A pixel with any transparency mixes with the background and comes out different on the two
    // surfaces, so only fully opaque pixels pass the comparison.
    CDibSurface white(16, 15, RGB(255, 255, 255));
    CDibSurface black(16, 15, RGB(0, 0, 0));
    store.m_ImageList.Draw(white.dc(), index, POINT{0, 0}, ILD_NORMAL);
    store.m_ImageList.Draw(black.dc(), index, POINT{0, 0}, ILD_NORMAL);
    std::vector<Pixel> pixels;
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (white.Pixel(x, y) == black.Pixel(x, y))
                pixels.push_back({x, y, white.Pixel(x, y)});
        }
    }
    return pixels;
}

COLORREF ImagePixel(const CCustomDrawMenuIcons& store, int index, int x, int y) {
    // The magenta fill shows only where the image is transparent. Callers read pixels already
    // known to be opaque.
    CDibSurface surface(16, 15, RGB(255, 0, 255));
    store.m_ImageList.Draw(surface.dc(), index, POINT{0, 0}, ILD_NORMAL);
    return surface.Pixel(x, y);
}
} // namespace

TEST(CustomDrawMenuIconsTest, ToolbarCommandsGetTheirImagesAndSeparatorsTakeNoSlot) {
    CCustomDrawMenu bar;
    LoadHelpMenu(bar);
    ASSERT_TRUE(bar.UseToolbarIcons(IDR_MAINFRAME, nullptr));
    // Images go in steps of three because each toolbar image is kept as three entries. About has
    // no toolbar button, so it gets -1 and no store.
    struct Case {
        UINT command;
        int image;
    } cases[] = {
        {ID_MENU_HOMEPAGE, 3}, {ID_MENU_DONATE, 6}, {ID_MENU_EXIT, 9}, {ID_MENU_ABOUT, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        CCustomDrawMenuItemData* record = RecordOf(bar, c.command);
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(c.image, record->m_nImage);
        EXPECT_EQ(c.image >= 0, record->m_pIcons != nullptr);
    }
    CCustomDrawMenuIcons* store = RecordOf(bar, ID_MENU_EXIT)->m_pIcons;
    // The toolbar's commands in button order, with separators left out. ID_MENU_HELP is on the
    // toolbar although the popup has no such item.
    std::vector<DWORD> expected = {ID_MENU_HELP, ID_MENU_HOMEPAGE, ID_MENU_DONATE, ID_MENU_EXIT};
    EXPECT_EQ(expected, store->m_CommandIds);
    EXPECT_EQ(9, store->FindImage(ID_MENU_EXIT));
    EXPECT_EQ(-1, store->FindImage(ID_MENU_ABOUT));
    // 129 pixels hold eight images of 16; each is kept normal, shaded and faded.
    EXPECT_EQ(24, store->m_ImageList.GetImageCount());
    EXPECT_EQ(CSize(16, 15), store->GetImageSize());
    EXPECT_EQ(16, HelpPopup(bar)->m_nIconWidth);
    EXPECT_EQ(15, HelpPopup(bar)->m_nIconHeight);
    // The toolbar bitmap is true-colour: no palette.
    EXPECT_EQ(0u, store->m_nBitmapColors);
}

TEST(CustomDrawMenuIconsTest, ACommandOnNoItemAddsOneUnattachedRecordToTheRoot) {
    CCustomDrawMenu bar;
    LoadHelpMenu(bar);
    int items = bar.GetMenuItemCount();
    ASSERT_TRUE(bar.UseToolbarIcons(IDR_MAINFRAME, nullptr));
    EXPECT_EQ(items, bar.GetMenuItemCount());
    // A toolbar command that no menu item carries gets a record of its own at the end of the
    // root's list, and no menu item is added. The popup keeps its six records.
    ASSERT_EQ(items + 1, bar.GetRecordCount());
    CCustomDrawMenuItemData* unattached = bar.GetRecord(items);
    EXPECT_EQ(static_cast<UINT_PTR>(ID_MENU_HELP), unattached->m_nKey);
    EXPECT_EQ(0, unattached->m_nImage);
    EXPECT_TRUE(unattached->m_nMenuFlags & MF_OWNERDRAW);
    EXPECT_EQ(6, HelpPopup(bar)->GetRecordCount());
}

TEST(CustomDrawMenuIconsTest, OneStoreIsSharedByTwoMenusAndInstancesMakeSeparateStores) {
    int before = StoreCount();
    {
        CCustomDrawMenu first;
        CCustomDrawMenu second;
        CCustomDrawMenu third;
        LoadHelpMenu(first);
        LoadHelpMenu(second);
        LoadHelpMenu(third);
        ASSERT_TRUE(first.UseToolbarIcons(IDR_MAINFRAME, nullptr));
        ASSERT_TRUE(second.UseToolbarIcons(IDR_MAINFRAME, nullptr));
        CCustomDrawMenuIcons* shared = RecordOf(first, ID_MENU_HOMEPAGE)->m_pIcons;
        EXPECT_EQ(shared, RecordOf(second, ID_MENU_HOMEPAGE)->m_pIcons);
        // Both menus asked for the same resource and instance, so only one store was created.
        EXPECT_EQ(before + 1, StoreCount());
        // Three items and one unattached record in each menu.
        EXPECT_EQ(8, shared->GetRefCount());

        // The same id with an explicit module handle counts as another resource, so a second store
        // is built.
        ASSERT_TRUE(third.UseToolbarIcons(IDR_MAINFRAME, GetModuleHandleW(nullptr)));
        CCustomDrawMenuIcons* own = RecordOf(third, ID_MENU_HOMEPAGE)->m_pIcons;
        EXPECT_NE(shared, own);
        EXPECT_EQ(before + 2, StoreCount());
        EXPECT_TRUE(
            own->IsSameResource(MAKEINTRESOURCEW(IDR_MAINFRAME), GetModuleHandleW(nullptr)));
        EXPECT_FALSE(own->IsSameResource(MAKEINTRESOURCEW(IDR_MAINFRAME), nullptr));
        // Neither a different numeric id nor a string name matches the store's integer resource
        // id.
        EXPECT_FALSE(shared->IsSameResource(MAKEINTRESOURCEW(129), nullptr));
        EXPECT_FALSE(shared->IsSameResource(L"IDR_MAINFRAME", nullptr));
    }
    // The last record that let go of a store deleted it.
    EXPECT_EQ(before, StoreCount());
}

TEST(CustomDrawMenuIconsTest, AMissingToolbarLoadsNothingAndLeavesTheMenuWithoutIcons) {
    CCustomDrawMenu bar;
    LoadHelpMenu(bar);
    int before = StoreCount();
    // No such toolbar exists, so nothing is loaded and no unattached record is added. The bar
    // keeps its single record.
    EXPECT_FALSE(bar.UseToolbarIcons(4242, nullptr));
    EXPECT_EQ(before, StoreCount());
    EXPECT_EQ(nullptr, RecordOf(bar, ID_MENU_HOMEPAGE)->m_pIcons);
    EXPECT_EQ(1, bar.GetRecordCount());
}

TEST(CustomDrawMenuIconsTest, ShadedAndFadedVariantsFollowTheirColourRules) {
    CCustomDrawMenu bar;
    LoadHelpMenu(bar);
    ASSERT_TRUE(bar.UseToolbarIcons(IDR_MAINFRAME, nullptr));
    CCustomDrawMenuIcons& store = *RecordOf(bar, ID_MENU_HOMEPAGE)->m_pIcons;
    COLORREF menu = GetMenuBackgroundColor(nullptr);
    for (int image : {0, 3, 6, 9}) {
        SCOPED_TRACE(image);
        std::vector<Pixel> opaque = OpaquePixels(store, image);
        // The corners take the transparent colour of the bitmap's top-left pixel.
        ASSERT_GT(opaque.size(), 20u);
        ASSERT_LT(opaque.size(), 16u * 15u);
        for (const Pixel& p : opaque) {
            // Image + 1 is the shaded copy and image + 2 is the faded copy, which is blended with
            // the current menu background.
            EXPECT_EQ(DarkenColor(50, p.color), ImagePixel(store, image + 1, p.x, p.y));
            EXPECT_EQ(Blend86(LightenColor(100, GrayOf(p.color)), menu),
                      ImagePixel(store, image + 2, p.x, p.y));
        }
    }
}

TEST(CustomDrawMenuIconsTest, RefreshRebuildsAllStoresAtMostOnceIn2000Ms) {
    CCustomDrawMenu bar;
    LoadHelpMenu(bar);
    ASSERT_TRUE(bar.UseToolbarIcons(IDR_MAINFRAME, nullptr));
    CCustomDrawMenuIcons& store = *RecordOf(bar, ID_MENU_HOMEPAGE)->m_pIcons;
    // Emptying the list shows whether a refresh rebuilt it.
    DWORD start = GetTickCount() + 100000;
    // The ticks are passed in, so the throttle runs without waiting. A rebuild happens only when
    // more than 2000 ms have passed since the last one: +2000 is refused and +2001 rebuilds. Then
    // +3000 is only 999 later and is refused, while +5000 is 2999 later and rebuilds.
    RefreshIconStores(start);
    ASSERT_EQ(24, store.m_ImageList.GetImageCount());
    ImageList_RemoveAll(store.m_ImageList);
    RefreshIconStores(start + 1000);
    EXPECT_EQ(0, store.m_ImageList.GetImageCount());
    RefreshIconStores(start + 2000);
    EXPECT_EQ(0, store.m_ImageList.GetImageCount());
    RefreshIconStores(start + 2001);
    EXPECT_EQ(24, store.m_ImageList.GetImageCount());
    ImageList_RemoveAll(store.m_ImageList);
    RefreshIconStores(start + 3000);
    EXPECT_EQ(0, store.m_ImageList.GetImageCount());
    RefreshIconStores(start + 5000);
    EXPECT_EQ(24, store.m_ImageList.GetImageCount());
    // A rebuild keeps the image index each record was given.
    EXPECT_EQ(3, RecordOf(bar, ID_MENU_HOMEPAGE)->m_nImage);
}

TEST(CustomDrawMenuIconsTest, FadedImagesFollowANewMenuColourAfterARefresh) {
    CCustomDrawMenu bar;
    LoadHelpMenu(bar);
    ASSERT_TRUE(bar.UseToolbarIcons(IDR_MAINFRAME, nullptr));
    CCustomDrawMenuIcons& store = *RecordOf(bar, ID_MENU_EXIT)->m_pIcons;
    std::vector<Pixel> opaque = OpaquePixels(store, 9);
    ASSERT_FALSE(opaque.empty());
    const Pixel sample = opaque[opaque.size() / 2];

    INT element = COLOR_MENU;
    COLORREF original = GetSysColor(COLOR_MENU);
    COLORREF changed = RGB(40, 90, 160);
    ASSERT_TRUE(SetSysColors(1, &element, &changed));
    // A tick far ahead gets past the throttle, so the store is rebuilt with the changed menu
    // colour. Image 11 is the faded copy of Exit's image 9.
    RefreshIconStores(GetTickCount() + 200000);
    COLORREF faded = ImagePixel(store, 11, sample.x, sample.y);
    // SetSysColors changes the colour for the whole session, so it is restored right after the
    // read, before any check.
    SetSysColors(1, &element, &original);
    EXPECT_EQ(Blend86(LightenColor(100, GrayOf(sample.color)), changed), faded);
    // Rebuilds once more with the restored colour. The tick is further ahead than the last one, so
    // the throttle lets it through.
    RefreshIconStores(GetTickCount() + 300000);
}
