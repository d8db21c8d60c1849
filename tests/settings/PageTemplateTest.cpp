// The page templates as compiled into the program: every control with its id, class, text,
// place, size and style, and the combo-box items of the initialisation data, read back from
// the resources themselves.
#include "SheetFixture.h"

#include "framework/ComboBox.h"
#include "framework/Dialog.h"

#include "resource.h"

#include <cwctype>
#include <string>
#include <vector>

namespace {
// One control as the template stores it; the id is signed so that the -1 of unnamed labels
// compares as -1.
struct TemplateItem {
    int id;
    std::wstring windowClass;
    std::wstring text;
    int x, y, cx, cy;
    DWORD style;
};

// Only the header fields the tests compare are kept; the rest are read and dropped.
struct PageTemplate {
    DWORD style = 0;
    int cx = 0, cy = 0;
    std::wstring caption;
    int pointSize = 0;
    std::wstring font;
    std::vector<TemplateItem> items;
};

// Reads the extended dialog template the resource compiler writes.
class TemplateReader {
public:
    explicit TemplateReader(const BYTE* data) : m_p(data) {}

    // Fields are read strictly in template order and every helper moves m_p on, so one skipped or
    // extra read shifts everything after it.
    PageTemplate Read() {
        PageTemplate page;
        Word(); // version
        // The first word is the version and the second must be 0xFFFF, the mark of an extended
        // template; reading goes on either way.
        EXPECT_EQ(0xFFFF, Word());
        Dword(); // help id
        Dword(); // extended style
        page.style = Dword();
        // The item count read here drives the loop that reads the controls.
        int count = Word();
        Short();
        Short();
        page.cx = Short();
        page.cy = Short();
        NameOrOrdinal(); // menu
        NameOrOrdinal(); // class
        page.caption = String();
        // The font block is present only with DS_SETFONT, which the expected page style includes.
        if (page.style & DS_SETFONT) {
            page.pointSize = Word();
            Word();
            Word(); // italic and character set
            page.font = String();
        }
        for (int i = 0; i < count; ++i)
            page.items.push_back(Item());
        return page;
    }

private:
    TemplateItem Item() {
        // Every control record starts on a 4-byte boundary, so any padding after the previous
        // record is skipped first.
        AlignToDword();
        TemplateItem item;
        Dword(); // help id
        Dword(); // extended style
        item.style = Dword();
        item.x = Short();
        item.y = Short();
        item.cx = Short();
        item.cy = Short();
        // Read as a DWORD, then cast through LONG: 0xFFFFFFFF becomes -1, matching the expected
        // ids of unnamed controls.
        item.id = static_cast<int>(static_cast<LONG>(Dword()));
        item.windowClass = NameOrOrdinal();
        item.text = NameOrOrdinal();
        // The creation-data count is a byte length; m_p moves past that many bytes, or none when
        // it is 0.
        m_p += Word(); // creation data
        return item;
    }

    WORD Word() {
        WORD value = *reinterpret_cast<const WORD*>(m_p);
        m_p += 2;
        return value;
    }
    short Short() { return static_cast<short>(Word()); }
    DWORD Dword() {
        // The low word comes first, so two word reads build the DWORD.
        DWORD low = Word();
        return low | (static_cast<DWORD>(Word()) << 16);
    }
    // Reads UTF-16 units up to and including the terminating 0, which is dropped.
    std::wstring String() {
        std::wstring text;
        for (WORD ch = Word(); ch; ch = Word())
            text += static_cast<wchar_t>(ch);
        return text;
    }
    // Predefined classes are ordinals; the test names them as the system does.
    std::wstring NameOrOrdinal() {
        // Peeks without moving on: anything other than 0xFFFF, including an empty string's lone 0,
        // is read as a string.
        if (*reinterpret_cast<const WORD*>(m_p) != 0xFFFF)
            return String();
        Word();
        // The word after 0xFFFF is the ordinal; for example, 0x82 gives "Static". Any other
        // ordinal comes back as one shared placeholder.
        switch (Word()) {
        case 0x80:
            return L"Button";
        case 0x81:
            return L"Edit";
        case 0x82:
            return L"Static";
        case 0x85:
            return L"ComboBox";
        default:
            return L"#ordinal";
        }
    }
    void AlignToDword() {
        // Pads the pointer itself to the next multiple of 4, which matches template offsets when
        // the resource data starts 4-byte aligned.
        while (reinterpret_cast<UINT_PTR>(m_p) % 4)
            ++m_p;
    }

    const BYTE* m_p;
};

// Looks up the dialog resource in the running executable. A missing one fails the check and yields
// an empty template, so the comparison then fails on the sizes.
PageTemplate LoadTemplate(UINT id) {
    HRSRC resource = FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), RT_DIALOG);
    EXPECT_NE(nullptr, resource);
    if (!resource)
        return {};
    const BYTE* data =
        static_cast<const BYTE*>(LockResource(LoadResource(GetModuleHandleW(nullptr), resource)));
    return TemplateReader(data).Read();
}

// The style sets the expected controls are built from; each holds the exact bits the template must
// carry.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;
constexpr DWORD kNumberEdit =
    kChild | ES_RIGHT | ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP;
constexpr DWORD kDropList = kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// The page style: a disabled, framed child window with a caption and a set font.
constexpr DWORD kPageStyle = WS_CHILD | WS_DISABLED | WS_CAPTION | WS_THICKFRAME | DS_SETFONT;

// The pages are as wide as each other; the Alerts page is taller than the rest.
void ExpectTemplate(const PageTemplate& actual, const wchar_t* caption,
                    const std::vector<TemplateItem>& expected, int height = 106) {
    // The header is compared first: style, the shared width of 238, the given height, caption and
    // font.
    EXPECT_EQ(kPageStyle, actual.style);
    EXPECT_EQ(238, actual.cx);
    EXPECT_EQ(height, actual.cy);
    EXPECT_EQ(caption, actual.caption);
    EXPECT_EQ(8, actual.pointSize);
    EXPECT_EQ(L"MS Sans Serif", actual.font);
    // ASSERT stops here on a count mismatch, so the loop below never indexes past the actual
    // items.
    ASSERT_EQ(expected.size(), actual.items.size());
    // Controls are compared pairwise in template order, since that order is also the dialog's tab
    // order.
    for (size_t i = 0; i < expected.size(); ++i) {
        const TemplateItem& want = expected[i];
        const TemplateItem& got = actual.items[i];
        SCOPED_TRACE(testing::Message() << "control " << i << " (" << want.id << ")");
        EXPECT_EQ(want.id, got.id);
        // Class names are not case-sensitive; the resource compiler writes them in capitals.
        EXPECT_EQ(0, _wcsicmp(want.windowClass.c_str(), got.windowClass.c_str()))
            << got.windowClass.size();
        EXPECT_EQ(want.text, got.text);
        EXPECT_EQ(want.x, got.x);
        EXPECT_EQ(want.y, got.y);
        EXPECT_EQ(want.cx, got.cx);
        EXPECT_EQ(want.cy, got.cy);
        // Styles are printed in hex so that differing flag bits can be spotted.
        EXPECT_EQ(want.style, got.style) << std::hex << want.style << " " << got.style;
    }
}

TEST(PageTemplateTest, TimerRangeTemplateHasTheTableControls) {
    // For a combo box the height includes its dropped-down list, hence 123 beside edits of 12.
    const std::vector<TemplateItem> expected = {
        {1021, L"ComboBox", L"", 61, 14, 158, 123, kDropList},
        {1014, L"Edit", L"", 62, 42, 27, 12, kNumberEdit},
        {1017, L"msctls_updown32", L"Spin1", 90, 42, 11, 12, kChild | UDS_ARROWKEYS},
        {1015, L"Edit", L"", 121, 42, 27, 12, kNumberEdit},
        {1018, L"msctls_updown32", L"Spin2", 150, 42, 11, 12, kChild | UDS_ARROWKEYS},
        {1016, L"Edit", L"", 179, 42, 27, 12, kNumberEdit},
        {1019, L"msctls_updown32", L"Spin3", 207, 42, 11, 12, kChild | UDS_ARROWKEYS},
        {-1, L"Static", L"Timer Range:", 13, 17, 44, 8, kLabel},
        {-1, L"Static", L"Custom:", 13, 32, 44, 8, kLabel},
        {-1, L"Button", L"Timer Range Options", 4, 4, 229, 55, kGroup},
        {-1, L"Static", L"Hours (0-23):", 62, 32, 42, 8, kLabel},
        {-1, L"Static", L"Minutes (0-59):", 116, 32, 48, 8, kLabel},
        {-1, L"Static", L"Seconds (0-59):", 169, 32, 51, 8, kLabel},
    };
    // The range page uses the default height of 106.
    ExpectTemplate(LoadTemplate(IDD_TIMER_RANGE), L"Timer Range", expected);
}

TEST(PageTemplateTest, TimerEventTemplateHasTheTableControls) {
    const std::vector<TemplateItem> expected = {
        {-1, L"Button", L"Event Options", 4, 4, 229, 45, kGroup},
        {-1, L"Static", L"Event Type:", 13, 17, 40, 8, kLabel},
        {1020, L"ComboBox", L"", 61, 14, 158, 71, kDropList},
        {-1, L"Static", L"Notify Times:", 13, 33, 42, 8, kLabel},
        {1022, L"ComboBox", L"", 61, 31, 158, 76, kDropList},
        {-1, L"Button", L"Show Notification Message Options", 4, 54, 229, 33, kGroup},
        {-1, L"Static", L"Content:", 13, 69, 36, 8, kLabel},
        {1030, L"ComboBox", L"", 61, 66, 158, 82,
         kChild | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP},
    };
    ExpectTemplate(LoadTemplate(IDD_TIMER_EVENT), L"Timer Event", expected);
}

// SS_NOPREFIX shows an ampersand as it is, and the access-key test below skips such statics.
constexpr DWORD kNote = kLabel | SS_NOPREFIX;

TEST(PageTemplateTest, KeysTemplateHasAHotkeyControlForEachAction) {
    // Hotkey controls carry no class style bits, only child, border and tab stop.
    constexpr DWORD kHotkey = kChild | WS_BORDER | WS_TABSTOP;
    const std::vector<TemplateItem> expected = {
        {-1, L"Button", L"Global Hotkeys", 4, 4, 229, 97, kGroup},
        {-1, L"Static", L"&Start/Stop:", 13, 17, 44, 8, kLabel},
        {1341, L"msctls_hotkey32", L"", 61, 14, 158, 12, kHotkey},
        {-1, L"Static", L"&Reset:", 13, 33, 44, 8, kLabel},
        {1342, L"msctls_hotkey32", L"", 61, 30, 158, 12, kHotkey},
        {-1, L"Static", L"S&how/Hide:", 13, 49, 44, 8, kLabel},
        {1343, L"msctls_hotkey32", L"", 61, 46, 158, 12, kHotkey},
        {-1, L"Static", L"S&nooze:", 13, 65, 44, 8, kLabel},
        {IDC_HOTKEY_SNOOZE, L"msctls_hotkey32", L"", 61, 62, 158, 12, kHotkey},
        {-1, L"Static", L"These keys work in every program while Vantora runs.", 13, 83, 206, 8,
         kNote},
    };
    ExpectTemplate(LoadTemplate(IDD_TIMER_KEYS), L"Keys", expected);
}

TEST(PageTemplateTest, AlertsTemplateHasItsThreeGroups) {
    constexpr DWORD kCheck = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;
    constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
    constexpr DWORD kPush = kChild | BS_PUSHBUTTON | WS_TABSTOP;
    constexpr DWORD kEdit = kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    // The first radio button starts a group with WS_GROUP, and the WS_GROUP on the following edit
    // ends it, so the two radios form one arrow-key group.
    const std::vector<TemplateItem> expected = {
        {-1, L"Button", L"Countdown Options", 4, 4, 229, 67, kGroup},
        {1361, L"Button", L"&Warn Before Zero:", 13, 15, 72, 10, kCheck},
        {1362, L"Edit", L"", 88, 14, 24, 12, kEdit | ES_RIGHT | ES_NUMBER},
        {1363, L"ComboBox", L"", 116, 14, 52, 40, kDropList},
        {1364, L"Button", L"&Count On After Zero", 13, 27, 210, 10, kCheck},
        {1371, L"Button", L"&Keep the Computer Awake While Counting Down", 13, 38, 210, 10, kCheck},
        {1372, L"Button", L"&Show the Time Left in the Tray Icon", 13, 49, 210, 10, kCheck},
        {IDC_CHECK_KEEP_COUNTDOWN, L"Button", L"Keep a &running countdown when Vantora is closed",
         13, 59, 210, 10, kCheck},
        {-1, L"Button", L"Sound Options", 4, 72, 229, 33, kGroup},
        {1365, L"Button", L"B&uilt-in", 13, 82, 42, 10, kRadio | WS_GROUP | WS_TABSTOP},
        {1366, L"Button", L"&File:", 57, 82, 30, 10, kRadio | WS_TABSTOP},
        {1367, L"Edit", L"", 89, 81, 62, 12, kEdit | WS_GROUP},
        {1368, L"Button", L"&Browse...", 154, 80, 40, 14, kPush},
        {1369, L"Button", L"&Play", 197, 80, 29, 14, kPush},
        {1370, L"Static", L"", 13, 95, 213, 8, kNote},
        {-1, L"Button", L"At Zero", 4, 107, 229, 57, kGroup},
        {IDC_CHECK_TIME_UP_WINDOW, L"Button", L"Show a window when &time is up", 13, 118, 210, 10,
         kCheck},
        {-1, L"Static", L"At &zero, run:", 13, 133, 44, 8, kLabel},
        {IDC_EDIT_RUN_PATH, L"Edit", L"", 61, 131, 119, 12, kEdit},
        {IDC_BTN_RUN_BROWSE, L"Button", L"Br&owse...", 184, 130, 40, 14, kPush},
        {-1, L"Static", L"Ar&guments:", 13, 149, 44, 8, kLabel},
        {IDC_EDIT_RUN_ARGUMENTS, L"Edit", L"", 61, 147, 163, 12, kEdit},
    };
    // The Alerts page is 166 units tall rather than 106.
    ExpectTemplate(LoadTemplate(IDD_TIMER_ALERTS), L"Alerts", expected, 166);
}

// The pages read like the older ones: every label, check box, radio button and push button has
// an access key, no two alike on a page, and each group box has a Title Case caption. Texts that
// are no label (notes, lines the page fills in) show an ampersand as it is.
TEST(PageTemplateTest, EveryLabelOfTheKeysAndAlertsPagesHasItsOwnAccessKey) {
    // On the Keys page the four action labels count. On Alerts, six check boxes, two radio
    // buttons, three push buttons and two labels make 13. Group boxes, edits, combo boxes, hotkeys
    // and notes are not counted.
    const struct {
        UINT id;
        size_t labels;
    } pages[] = {{IDD_TIMER_KEYS, 4}, {IDD_TIMER_ALERTS, 13}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.id);
        std::wstring keys;
        size_t labels = 0;
        // Controls are taken in template order, so a repeated key is reported on the later
        // control.
        for (const TemplateItem& item : LoadTemplate(page.id).items) {
            const bool isStatic = item.windowClass == L"Static";
            const bool isButton = _wcsicmp(item.windowClass.c_str(), L"Button") == 0;
            const DWORD buttonType = item.style & BS_TYPEMASK;
            // Group boxes need no access key; instead each word must start with a capital, so
            // "Sound Options" passes and "At zero" would not.
            if (isButton && buttonType == BS_GROUPBOX) {
                for (size_t i = 0; i < item.text.size(); ++i) {
                    if (i == 0 || item.text[i - 1] == L' ') {
                        EXPECT_TRUE(iswupper(item.text[i]))
                            << "group " << testing::PrintToString(item.text);
                    }
                }
                continue;
            }
            // Edits, combo boxes, hotkey controls and statics marked SS_NOPREFIX are not labels.
            if ((!isStatic && !isButton) || (isStatic && (item.style & SS_NOPREFIX)))
                continue;
            ++labels;
            // Only the first ampersand marks the key; it must be followed by a character, and no
            // second ampersand may follow.
            const size_t mark = item.text.find(L'&');
            ASSERT_NE(std::wstring::npos, mark)
                << "no access key: " << testing::PrintToString(item.text);
            ASSERT_LT(mark + 1, item.text.size());
            EXPECT_EQ(std::wstring::npos, item.text.find(L'&', mark + 1)) << item.id;
            // Keys are upper-cased before comparing, so "&b" and "&B" on one page count as the
            // same key.
            const wchar_t key = towupper(item.text[mark + 1]);
            EXPECT_TRUE(iswalnum(key)) << item.id;
            EXPECT_EQ(std::wstring::npos, keys.find(key))
                << "access key " << static_cast<char>(key) << " used twice, again by " << item.id;
            keys += key;
        }
        EXPECT_EQ(page.labels, labels);
    }
}

// A page made from its template the plain way, to read what the initialisation data fills in.
class InitDataDialog : public CDialog {
public:
    // The CDialog constructor keeps the template id that ExecuteDlgInit reads back through
    // m_nIDTemplate.
    explicit InitDataDialog(UINT id) : CDialog(id) {}
    // Only the template's initialisation data is applied, from the DLGINIT resource of the same
    // id; none of the real page's own setup runs.
    BOOL OnInitDialog() override { return ExecuteDlgInit(m_nIDTemplate); }
};

// Each item is read into a 128-character buffer, so item texts must be shorter than that.
std::vector<CString> ComboItems(HWND combo) {
    std::vector<CString> items;
    int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = L"";
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

TEST(PageTemplateTest, InitialisationDataFillsTheListsInOrder) {
    CWnd host;
    // The page templates are child windows, so they need a parent; a hidden 10-by-10 popup serves.
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    InitDataDialog range(IDD_TIMER_RANGE);
    ASSERT_TRUE(range.Create(IDD_TIMER_RANGE, &host));
    const std::vector<CString> ranges = {
        L"Custom...",  L"10 seconds", L"30 seconds", L"1 minute", L"5 minutes", L"10 minutes",
        L"15 minutes", L"30 minutes", L"45 minutes", L"1 hour",   L"2 hours",   L"3 hours",
        L"4 hours",    L"5 hours",    L"6 hours",    L"7 hours",  L"8 hours",   L"9 hours",
        L"10 hours",   L"15 hours",   L"23 hours"};
    // The vector comparison checks the items in the exact order the combo holds them.
    EXPECT_EQ(ranges, ComboItems(GetDlgItem(range, IDC_COMBO_TIMER_RANGE)));

    InitDataDialog event(IDD_TIMER_EVENT);
    ASSERT_TRUE(event.Create(IDD_TIMER_EVENT, &host));
    EXPECT_EQ((std::vector<CString>{L"Play sound", L"Show notification message",
                                    L"Play sound & Show notification message"}),
              ComboItems(GetDlgItem(event, IDC_COMBO_EVENT_TYPE)));
    EXPECT_EQ(
        (std::vector<CString>{L"Only notify one time", L"Continue until \"Stop\" button clicked"}),
        ComboItems(GetDlgItem(event, IDC_COMBO_NOTIFY_TIMES)));
    // The notification-message combo gets no items from the initialisation data.
    EXPECT_TRUE(ComboItems(GetDlgItem(event, IDC_COMBO_NOTIFY_MESSAGE)).empty());
    range.DestroyWindow();
    event.DestroyWindow();
    host.DestroyWindow();
}
} // namespace
