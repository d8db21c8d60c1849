// A profile the program cannot write: keys locked to reading by their access list, as a policy
// may leave them, and a profile that cannot be created at all. The program reads what it can,
// works on what the user sets for as long as it runs, and ends without complaint; the writes
// really fail, so nothing changes in the registry.
#include "robustness/RobustnessFixture.h"
#include "resource.h"

#include <sddl.h>

namespace {
// Sets the access list of existing keys for as long as it lives: everyone may read them and
// nobody may change them. The owner may still change the list, which puts write access back.
class ReadOnlyKeys {
public:
    explicit ReadOnlyKeys(std::vector<CString> paths) : m_paths(std::move(paths)) {
        for (const CString& path : m_paths)
            EXPECT_TRUE(SetAccess(path, L"D:P(A;OICI;KR;;;WD)")) << path.GetString();
    }
    ~ReadOnlyKeys() {
        for (const CString& path : m_paths)
            SetAccess(path, L"D:P(A;OICI;KA;;;WD)");
    }
    ReadOnlyKeys(const ReadOnlyKeys&) = delete;
    ReadOnlyKeys& operator=(const ReadOnlyKeys&) = delete;

private:
    static bool SetAccess(const CString& path, const wchar_t* descriptor) {
        PSECURITY_DESCRIPTOR security = nullptr;
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                                  &security, nullptr))
            return false;
        HKEY key = nullptr;
        bool done = RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, WRITE_DAC, &key) == ERROR_SUCCESS;
        if (done) {
            done = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, security) == ERROR_SUCCESS;
            RegCloseKey(key);
        }
        LocalFree(security);
        return done;
    }

    std::vector<CString> m_paths;
};

bool KeyExists(const CString& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}
} // namespace

class RegistryFaultTest : public RobustnessTest {
protected:
    // The user sets "10 seconds", looks at the event page (whose OK writes the history) and
    // accepts; then a reset, a run and its alert.
    void SetTenSecondsAndRunDown() {
        AcceptSettings([](HWND sheet) {
            PickRange(sheet, 1);
            ShowPage(sheet, 1);
        });
        EXPECT_EQ(10, m_dlg->m_countdown.GetRangeSeconds());
        Click(IDC_BTN_RESET);
        EXPECT_STREQ(L"00:00:10 000", Shown());
        Click(IDC_BTN_START_STOP);
        Tick(5000);
        EXPECT_STREQ(L"00:00:05 000", Shown());
        Tick(5000);
        EXPECT_FALSE(m_dlg->m_countdown.IsRunning());
        EXPECT_STREQ(L"00:00:10 000", Shown());
    }
};

TEST_F(RegistryFaultTest, KeysLockedToReadingAreReadAndLeftAsTheyWere) {
    StoreNumber(kRangeSection, kRangeIndex, 5); // "10 minutes"
    StoreNumber(kEventSection, kEventType, 1);
    StoreText(kEventSection, kMessage, L"Tea");
    StoreText(kEventSection, kHistory, L"Tea");
    StoreText(kEventSection, (std::wstring(kHistory) + L"0").c_str(), L"Tea");
    ReadOnlyKeys locked({SectionPath(kRangeSection), SectionPath(kEventSection)});

    // The lock is real: the program's own profile calls can read but not write.
    EXPECT_EQ(5u, App().GetProfileInt(kRangeSection, kRangeIndex, 9));
    EXPECT_FALSE(App().WriteProfileInt(kRangeSection, kRangeIndex, 1));
    EXPECT_FALSE(App().WriteProfileString(kEventSection, kMessage, L"Coffee"));
    ASSERT_EQ(5u, Stored(kRangeSection, kRangeIndex).Number());

    Open();
    EXPECT_STREQ(L"00:10:00 000", Shown());
    SetTenSecondsAndRunDown();
    ASSERT_EQ(1u, Balloons().size());
    EXPECT_EQ(L"Tea", Balloons()[0]);
    Close();
    m_dlg.reset();
    EXPECT_EQ(IDCANCEL, RunModalAndClose());

    EXPECT_EQ(5u, Stored(kRangeSection, kRangeIndex).Number());
    EXPECT_EQ(1u, Stored(kEventSection, kEventType).Number());
    EXPECT_EQ(L"Tea", Stored(kEventSection, kMessage).Text());
    EXPECT_EQ(L"Tea", Stored(kEventSection, kHistory).Text());
    EXPECT_FALSE(Stored(kRangeSection, kCustomHours).exists);
}

TEST_F(RegistryFaultTest, AProfileThatCannotBeCreatedLeavesTheDefaultsToWorkWith) {
    // Below a volatile key only volatile keys may be made; the profile's keys are not.
    const CString company = L"Software\\" + App().m_strRegistryKey;
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExW(HKEY_CURRENT_USER, company, 0, nullptr, REG_OPTION_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr));
    RegCloseKey(key);
    EXPECT_FALSE(App().WriteProfileInt(kRangeSection, kRangeIndex, 1));
    ASSERT_FALSE(KeyExists(App().ProfileKeyPath()));

    Open();
    EXPECT_STREQ(L"01:00:00 000", Shown());
    SetTenSecondsAndRunDown();
    EXPECT_EQ(1u, s_sounds.size());
    Close();
    m_dlg.reset();
    EXPECT_EQ(IDCANCEL, RunModalAndClose());
    EXPECT_FALSE(KeyExists(App().ProfileKeyPath()));
}
