/*
 * Tests a menu class that turns a Win32 menu tree into owner-drawn items, each backed by a record
 * holding its text, command key, flags and icon. The tests cover attaching and reconverting,
 * command lookup and renumbering, item measurement and mnemonic search. They also cover popup
 * bookkeeping, the colour and environment helpers, the menu background, error reporting and
 * teardown. Local helpers read item type and data back from the system, measure text with the
 * system menu font, and send measure requests shaped as the system sends them, so each expected
 * value is worked out outside the class.
 */
#include "MenuTestSupport.h"

#include "framework/GdiObject.h"
#include "framework/SelectObject.h"
#include "menu/CustomDrawMenu.h"
#include "menu/CustomDrawMenuIcons.h"
#include "menu/MenuEnvironment.h"
#include "resource.h"

#include <gtest/gtest.h>

namespace {
UINT ItemType(HMENU menu, int position) {
    MENUITEMINFOW info{sizeof(info)};
    // fType stays zero when the query fails, so a missing item reads as not owner-drawn.
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    ::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    return info.fType;
}

ULONG_PTR ItemData(HMENU menu, int position) {
    MENUITEMINFOW info{sizeof(info)};
    info.fMask = MIIM_DATA;
    ::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    return info.dwItemData;
}

// The width the measuring must give an item text, measured here independently.
SIZE TextExtent(const wchar_t* text, bool bold = false) {
    NONCLIENTMETRICSW metrics{};
    // Using the size up to iPaddedBorderWidth lets SPI_GETNONCLIENTMETRICS accept the structure on
    // older systems as well as newer ones.
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    if (bold)
        metrics.lfMenuFont.lfWeight = FW_BOLD;
    HFONT font = CreateFontIndirectW(&metrics.lfMenuFont);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return size;
}

MEASUREITEMSTRUCT Measure(CCustomDrawMenu& menu, UINT itemId, CCustomDrawMenuItemData* record) {
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_MENU;
    mis.itemID = itemId;
    // The record pointer travels in itemData, in the same way as the item data that conversion
    // stored on each item.
    mis.itemData = reinterpret_cast<ULONG_PTR>(record);
    menu.MeasureItem(&mis);
    return mis;
}
} // namespace

TEST(CustomDrawMenuTest, AttachingConvertsTheWholeTreeToOwnerDrawnItems) {
    CCustomDrawMenu bar;
    LoadHelpMenu(bar);
    ASSERT_TRUE(bar.GetSafeHmenu());
    EXPECT_FALSE(bar.m_bIsPopup);
    ASSERT_EQ(1, bar.GetRecordCount());
    EXPECT_STREQ(L"&Help", bar.GetRecord(0)->m_strText);
    EXPECT_TRUE(bar.GetRecord(0)->m_nMenuFlags & MF_POPUP);

    CCustomDrawMenu* help = HelpPopup(bar);
    ASSERT_NE(nullptr, help);
    EXPECT_TRUE(help->m_bIsPopup);
    EXPECT_EQ(bar.GetSafeHmenu(), help->m_hParentMenu);
    // There are six records for six items, separators included. Separators have empty text and key
    // 0.
    ASSERT_EQ(6, help->GetRecordCount());
    const wchar_t* texts[] = {L"H&ome page", L"", L"&Donate by Paypal", L"&About", L"", L"E&xit"};
    const UINT_PTR keys[] = {1013, 0, 1012, 1014, 0, 1115};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(texts[i], help->GetRecord(i)->m_strText);
        EXPECT_EQ(keys[i], help->GetRecord(i)->m_nKey);
        EXPECT_TRUE(ItemType(help->GetSafeHmenu(), i) & MFT_OWNERDRAW);
        // Each owner-drawn item's data is the address of its record, which is the value Measure
        // hands back as itemData.
        EXPECT_EQ(reinterpret_cast<ULONG_PTR>(help->GetRecord(i)),
                  ItemData(help->GetSafeHmenu(), i));
    }
    EXPECT_TRUE(help->GetRecord(1)->m_nMenuFlags & MF_SEPARATOR);
    EXPECT_TRUE(ItemType(bar.GetSafeHmenu(), 0) & MFT_OWNERDRAW);
}

TEST(CustomDrawMenuTest, AttachingSomethingThatIsNoMenuChangesNothing) {
    CCustomDrawMenu menu;
    // Neither a null handle nor a value that is no menu is accepted, and the object keeps its
    // default popup flag.
    EXPECT_FALSE(menu.AttachOwnerDrawnMenu(nullptr));
    EXPECT_FALSE(menu.AttachOwnerDrawnMenu(reinterpret_cast<HMENU>(0x1234)));
    EXPECT_EQ(nullptr, menu.GetSafeHmenu());
    EXPECT_TRUE(menu.m_bIsPopup);
}

TEST(CustomDrawMenuTest, SecondConversionKeepsRecordsAndIconsAndDropsRemovedItems) {
    CCustomDrawMenu bar;
    LoadHelpMenu(bar);
    ASSERT_TRUE(bar.UseToolbarIcons(IDR_MAINFRAME, nullptr));
    CCustomDrawMenu* help = HelpPopup(bar);
    CCustomDrawMenuItemData* home = RecordOf(bar, ID_MENU_HOMEPAGE);
    CCustomDrawMenuItemData* exit = RecordOf(bar, ID_MENU_EXIT);
    ASSERT_NE(nullptr, home);
    CCustomDrawMenuIcons* store = home->m_pIcons;
    ASSERT_NE(nullptr, store);
    int references = store->GetRefCount();

    ASSERT_TRUE(::DeleteMenu(help->GetSafeHmenu(), ID_MENU_ABOUT, MF_BYCOMMAND));
    // Reconverting after About was deleted from the system menu drops only About's record. The
    // remaining items keep their record objects.
    help->ConvertItems();

    ASSERT_EQ(5, help->GetRecordCount());
    EXPECT_EQ(home, help->GetRecord(0));
    EXPECT_EQ(exit, help->GetRecord(4));
    EXPECT_EQ(nullptr, RecordOf(bar, ID_MENU_ABOUT));
    for (int i = 0; i < help->GetRecordCount(); ++i)
        EXPECT_NE(ID_MENU_ABOUT, help->GetRecord(i)->m_nKey);
    EXPECT_STREQ(L"H&ome page", home->m_strText);
    EXPECT_EQ(store, home->m_pIcons);
    EXPECT_EQ(3, home->m_nImage);
    EXPECT_EQ(9, exit->m_nImage);
    // About had no icon, so dropping it leaves the store's count unchanged. Exit moved from
    // position 5 to 4, and its item data moved with it.
    EXPECT_EQ(references, store->GetRefCount());
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(exit), ItemData(help->GetSafeHmenu(), 4));
}

TEST(CustomDrawMenuTest, FindsCommandsDepthFirstAndReadsAndRenumbersThem) {
    CCustomDrawMenu bar;
    LoadHelpMenu(bar);
    int position = -1;
    // The search goes into submenus and returns the popup that holds the command, together with
    // the command's position there.
    EXPECT_EQ(HelpPopup(bar), bar.FindCommand(ID_MENU_DONATE, position));
    EXPECT_EQ(2, position);
    // A command found nowhere gives null and resets the position to -1.
    EXPECT_EQ(nullptr, bar.FindCommand(4242, position));
    EXPECT_EQ(-1, position);

    CString text;
    EXPECT_TRUE(bar.GetItemText(ID_MENU_EXIT, text, MF_BYCOMMAND));
    EXPECT_STREQ(L"E&xit", text);
    EXPECT_TRUE(bar.GetItemText(0, text, MF_BYPOSITION));
    EXPECT_STREQ(L"&Help", text);
    EXPECT_FALSE(bar.GetItemText(1, text, MF_BYPOSITION));

    // Renumbering changes both the system item's ID and the record's key, so a second renumbering
    // of the old ID fails.
    ASSERT_TRUE(bar.ReplaceCommandId(ID_MENU_EXIT, 4321));
    EXPECT_EQ(4321u, ::GetMenuItemID(HelpPopup(bar)->GetSafeHmenu(), 5));
    EXPECT_EQ(4321u, HelpPopup(bar)->GetRecord(5)->m_nKey);
    EXPECT_FALSE(bar.ReplaceCommandId(ID_MENU_EXIT, 1));
}

TEST(CustomDrawMenuTest, MeasuresPopupItemsWithTabsAsNnnAndSeparatorsAsThreeByThree) {
    CCustomDrawMenu menu;
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuW(popup, MF_STRING, 100, L"&Open\tCtrl+O");
    ::AppendMenuW(popup, MF_STRING, 101, L"Plain");
    ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    ASSERT_TRUE(menu.Attach(popup));
    menu.ConvertItems();
    int menuHeight = GetSystemMetrics(SM_CYMENU);
    // Item height is the menu line height when that exceeds 23, and otherwise the 15-pixel icon
    // height plus 7. For example, 19 gives 22 and 24 stays 24.
    int expectedHeight = menuHeight > 15 + 8 ? menuHeight : 15 + 7;

    struct Case {
        int position;
        const wchar_t* measuredAs;
    } cases[] = {{0, L"&OpennnnCtrl+O"}, {1, L"Plain"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        MEASUREITEMSTRUCT mis = Measure(menu, 100 + c.position, menu.GetRecord(c.position));
        SIZE text = TextExtent(c.measuredAs);
        // Width is 16 for the icon, plus half the menu line height, the text and 6. With a
        // 19-pixel line that makes the text width + 31.
        EXPECT_EQ(static_cast<UINT>(16 + menuHeight / 2 + text.cx + 6), mis.itemWidth);
        EXPECT_EQ(static_cast<UINT>(std::max<int>(expectedHeight, text.cy)), mis.itemHeight);
    }
    MEASUREITEMSTRUCT separator = Measure(menu, 0, menu.GetRecord(2));
    EXPECT_EQ(3u, separator.itemWidth);
    EXPECT_EQ(3u, separator.itemHeight);
    if (menuHeight == 19) {
        MEASUREITEMSTRUCT plain = Measure(menu, 101, menu.GetRecord(1));
        EXPECT_EQ(22u, plain.itemHeight); // icon height 15 + 7 beats a 19-pixel menu bar
    }
}

TEST(CustomDrawMenuTest, MeasuresTheDefaultItemBoldAndBarItemsWithoutPadding) {
    CCustomDrawMenu bar;
    LoadHelpMenu(bar);
    CCustomDrawMenu* help = HelpPopup(bar);
    ::SetMenuDefaultItem(help->GetSafeHmenu(), ID_MENU_ABOUT, FALSE);
    MEASUREITEMSTRUCT about = Measure(*help, ID_MENU_ABOUT, RecordOf(bar, ID_MENU_ABOUT));
    int menuHeight = GetSystemMetrics(SM_CYMENU);
    // The default item is measured in bold, so its width comes from the bold text extent.
    EXPECT_EQ(static_cast<UINT>(16 + menuHeight / 2 + TextExtent(L"&About", true).cx + 6),
              about.itemWidth);

    // The "&Help" item of the bar is measured through its popup's object, as the system asks.
    UINT helpId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(help->GetSafeHmenu()));
    // For a popup item of the bar, the system passes the popup's handle as itemID. Bar items get
    // the text width minus 6, with no icon or padding.
    MEASUREITEMSTRUCT item = Measure(*help, helpId, bar.GetRecord(0));
    EXPECT_EQ(static_cast<UINT>(TextExtent(L"&Help").cx - 6), item.itemWidth);
}

TEST(CustomDrawMenuTest, SystemCommandsAreAsWideAsTheNextNamedItemAndOneMenuLineHigh) {
    CCustomDrawMenu menu;
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuW(popup, MF_STRING, SC_CLOSE, L"&Close");
    ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(popup, MF_STRING, 0x10, L"&About this very long named program...");
    ASSERT_TRUE(menu.Attach(popup));
    menu.ConvertItems();
    MEASUREITEMSTRUCT close = Measure(menu, SC_CLOSE, menu.GetRecord(0));
    MEASUREITEMSTRUCT about = Measure(menu, 0x10, menu.GetRecord(2));
    // The separator is skipped when the next named item is chosen, and itemID is left as it was
    // sent.
    EXPECT_EQ(about.itemWidth, close.itemWidth);
    EXPECT_EQ(static_cast<UINT>(GetSystemMetrics(SM_CYMENU)), close.itemHeight);
    EXPECT_EQ(static_cast<UINT>(SC_CLOSE), close.itemID);
}

TEST(CustomDrawMenuTest, MnemonicsAreCaseInsensitiveFirstMatchAndZeroWhenNone) {
    CCustomDrawMenu bar;
    LoadHelpMenu(bar);
    CCustomDrawMenu* help = HelpPopup(bar);
    ::InsertMenuW(help->GetSafeHmenu(), 6, MF_BYPOSITION | MF_STRING, 999, L"Second &Donate");
    // The result holds the item position in the low word and MNC_EXECUTE in the high word. The
    // item inserted at the end also has D as its mnemonic, and the first match, position 2, wins.
    struct Case {
        UINT ch;
        LRESULT expected;
    } cases[] = {
        {L'o', MAKELRESULT(0, MNC_EXECUTE)},
        {L'O', MAKELRESULT(0, MNC_EXECUTE)},
        {L'd', MAKELRESULT(2, MNC_EXECUTE)},
        {L'D', MAKELRESULT(2, MNC_EXECUTE)},
        {L'a', MAKELRESULT(3, MNC_EXECUTE)},
        {L'x', MAKELRESULT(5, MNC_EXECUTE)},
        {L'q', 0},
        {L'h', 0},
    };
    // Here 'h' gives 0 because &Help is on the bar, not in this popup. A letter that no item uses
    // also gives 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.ch));
        EXPECT_EQ(c.expected, FindAccelerator(c.ch, MF_POPUP, help));
    }
    // The inserted item was converted on the way, since the counts differed.
    EXPECT_EQ(7, help->GetRecordCount());
    // On the bar the same letter finds &Help at position 0.
    EXPECT_EQ(MAKELRESULT(0, MNC_EXECUTE), FindAccelerator(L'h', 0, &bar));
    CMenu plain;
    plain.Attach(::CreatePopupMenu());
    plain.AppendMenu(MF_STRING, 1, L"&Yes");
    // A plain CMenu that was never converted gives 0, even for its own mnemonic.
    EXPECT_EQ(0, FindAccelerator(L'y', 0, &plain));
}

TEST(CustomDrawMenuTest, PreparePopupCountsOpenPopupsOfTheBarAndClosingResetsThem) {
    CCustomDrawMenu bar;
    LoadHelpMenu(bar);
    CCustomDrawMenu* help = HelpPopup(bar);
    HWND owner = ::GetDesktopWindow();
    PreparePopup(owner, help);
    // Opening a popup of the bar counts on the bar and records the owner window. Closing it brings
    // the count back to zero.
    EXPECT_EQ(1, bar.m_nOpenPopups);
    EXPECT_EQ(owner, help->m_hOwner);
    help->OnPopupClosed();
    EXPECT_EQ(0, bar.m_nOpenPopups);

    // A nested popup counts on its parent popup, not on the bar.
    HMENU nested = ::CreatePopupMenu();
    ::AppendMenuW(nested, MF_STRING, 77, L"Inner");
    ::AppendMenuW(help->GetSafeHmenu(), MF_POPUP, reinterpret_cast<UINT_PTR>(nested), L"&More");
    // Built with help's handle as its parent, so opening it counts on help.
    CCustomDrawMenu inner(help->GetSafeHmenu());
    inner.Attach(nested);
    PreparePopup(owner, &inner);
    EXPECT_EQ(1, help->m_nOpenPopups);
    EXPECT_EQ(0, bar.m_nOpenPopups);
    // Detach hands the nested handle back before inner is destroyed, while help's menu still holds
    // it as a submenu.
    inner.Detach();
}

TEST(CustomDrawMenuTest, ColourFunctionsOnSampleColours) {
    // The expected values fit these rules. Darkening by 128 scales 200 by 127/255 to 100.
    // Lightening by 100 moves 128 toward 255 by 127×100/255, to 178. Blend86 takes about 86% of
    // the first colour, so 255×0.86 ≈ 219 and 0.86×100 + 0.14×200 = 114. Blend70 takes 70%, so
    // 255×0.7 = 178.5 becomes 179. Gray is the mean of 10, 20 and 31, which is 20.
    struct Case {
        const char* name;
        COLORREF actual;
        COLORREF expected;
    } cases[] = {
        {"darken", DarkenColor(128, RGB(200, 100, 50)), RGB(100, 50, 25)},
        {"darken none", DarkenColor(0, RGB(1, 2, 3)), RGB(1, 2, 3)},
        {"darken all", DarkenColor(255, RGB(200, 100, 50)), RGB(0, 0, 0)},
        {"lighten", LightenColor(100, RGB(0, 128, 255)), RGB(100, 178, 255)},
        {"blend86", Blend86(RGB(255, 0, 100), RGB(0, 255, 200)), RGB(219, 36, 114)},
        {"blend70", Blend70(RGB(255, 0, 100), RGB(0, 255, 200)), RGB(179, 77, 130)},
        {"gray", GrayOf(RGB(10, 20, 31)), RGB(20, 20, 20)},
        {"shadow", ShadowOf(RGB(100, 200, 45)), RGB(70, 140, 70)},
        {"shadow white", ShadowOf(RGB(255, 255, 255)), RGB(179, 179, 217)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.actual);
    }
}

TEST(CustomDrawMenuTest, EnvironmentProbesOnThisSystem) {
    OSVERSIONINFOW info{sizeof(info)};
    ASSERT_TRUE(GetVersionExW(&info));
    if (info.dwMajorVersion >= 6) {
        EXPECT_EQ(7, GetWindowsVersionCode());
    }
    // A true-colour screen reports no palette size; it counts as 64000 colours.
    HDC dc = GetDC(nullptr);
    int numColors = GetDeviceCaps(dc, NUMCOLORS);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(numColors == -1 ? 64000 : numColors, GetDisplayColorCount());
    BOOL shadow = FALSE;
    SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &shadow, 0);
    EXPECT_EQ(shadow, IsSystemMenuShadowOn());

    EXPECT_EQ(GetSysColor(COLOR_MENU), GetMenuBackgroundColor(nullptr));
    // The blended selection fill is only expected outside high contrast and above 256 colours.
    if (!IsHighContrastOn() && GetDisplayColorCount() > 256) {
        EXPECT_EQ(Blend70(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_HIGHLIGHT)),
                  GetSelectionFillColor());
    }
    CMenu menu;
    menu.Attach(CreatePopupMenu());
    // A menu without its own background brush reports COLOR_MENU. Once a brush is set, that
    // brush's colour is reported.
    EXPECT_EQ(GetSysColor(COLOR_MENU), GetMenuBackgroundColor(menu));
    CBrush brush(RGB(12, 34, 56));
    MENUINFO background{sizeof(background)};
    background.fMask = MIM_BACKGROUND;
    background.hbrBack = brush;
    SetMenuInfo(menu, &background);
    EXPECT_EQ(RGB(12, 34, 56), GetMenuBackgroundColor(menu));

    int previous = SetIconVariantDrawing(0);
    // The setter returns the previous value, so restoring the old setting gives back the 0 just
    // set.
    EXPECT_EQ(0, SetIconVariantDrawing(previous));
}

TEST(CustomDrawMenuTest, MenuBarBackgroundIsTheButtonFaceBrushOnlyForOurMenus) {
    CCustomDrawMenu bar;
    LoadHelpMenu(bar);
    ApplyMenuBackground(bar.GetSafeHmenu());
    // Our menu gets a button-face brush, while a menu created outside the class is left without
    // one.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetMenuBackgroundColor(bar.GetSafeHmenu()));
    MENUINFO info{sizeof(info)};
    info.fMask = MIM_BACKGROUND;
    GetMenuInfo(bar.GetSafeHmenu(), &info);
    EXPECT_NE(nullptr, info.hbrBack);

    HMENU plain = CreateMenu();
    ApplyMenuBackground(plain);
    MENUINFO none{sizeof(none)};
    none.fMask = MIM_BACKGROUND;
    GetMenuInfo(plain, &none);
    EXPECT_EQ(nullptr, none.hbrBack);
    DestroyMenu(plain);
}

TEST(CustomDrawMenuTest, ReportLastErrorShowsTheSystemTextOrTheCode) {
    CErrorRecorder recorder;
    SetLastError(0);
    ReportLastError();
    // An error code of 0 reports nothing.
    EXPECT_EQ(0, CErrorRecorder::s_count);

    SetLastError(ERROR_INVALID_MENU_HANDLE);
    ReportLastError();
    EXPECT_EQ(1, CErrorRecorder::s_count);
    wchar_t expected[512] = L"";
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   ERROR_INVALID_MENU_HANDLE, LANG_USER_DEFAULT, expected, 512, nullptr);
    // A code the system knows is reported with the system's own text.
    EXPECT_STREQ(expected, CErrorRecorder::s_texts);
    EXPECT_GT(CErrorRecorder::s_texts.GetLength(), 0);

    CErrorRecorder::s_texts.Empty();
    SetLastError(0x2000BEEF);
    ReportLastError();
    // For a code with no system text, the report names the code in lower-case hex.
    EXPECT_STREQ(L"Error message 0x2000beef not found", CErrorRecorder::s_texts);
}

TEST(CustomDrawMenuTest, DestroyingTheMenuDeletesRecordsAndSubmenuObjects) {
    auto bar = std::make_unique<CCustomDrawMenu>();
    LoadHelpMenu(*bar);
    HMENU menu = bar->GetSafeHmenu();
    HMENU popup = ::GetSubMenu(menu, 0);
    // Destroying deletes the records and submenu objects, removes both handles from the permanent
    // map and destroys the system menu.
    bar->DestroyOwnerDrawnMenu();
    EXPECT_EQ(0, bar->GetRecordCount());
    EXPECT_TRUE(bar->m_SubMenus.empty());
    EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(menu));
    EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(popup));
    EXPECT_FALSE(::IsMenu(menu));
}
