// Texts no one would type but a profile may hold: a message of 100,000 characters, messages
// full of format codes, control characters and mnemonic marks, and a history of 1,000 items.
// They are shown as they are, in the balloon and in the settings, and kept at close.
#include "robustness/RobustnessFixture.h"
#include "resource.h"

#include <functional>

namespace {
// Words, so that every part of it differs from its neighbours and any loss shows. (No long
// runs of digits: Wine's edit control takes seconds to lay those out, which says nothing about
// this program.)
std::wstring LongMessage() {
    const wchar_t* const words[] = {L"Tea ", L"time, ", L"cake ", L"and ", L"biscuits! "};
    std::wstring text = L"Start: ";
    for (size_t i = 0; text.size() < 100000; ++i)
        text += words[i % 5] + std::wstring(1, static_cast<wchar_t>(L'a' + i % 26)) + L" ";
    text.resize(100000 - 4);
    return text + L" End";
}

std::wstring HistoryItem(int index) {
    return L"item " + std::to_wstring(index);
}

// Texts that a formatting function would take for instructions, and texts with characters
// that are not printed: all of them must come out exactly as they went in.
const std::wstring kLiteralTexts[] = {
    L"%s %n %d %H %% %1 %ls %S %Y-%m-%d %#x %p %*s %",
    L"%H:%M:%S %s %D %#D %u %#u %n%n%n%n",
    L"tab\there bell\a escape\x1b[31mred\x1b[0m delete\x7f start\x01\x02\x1f",
    L"&Tea && &cake &",
    L"Tee \x2615 \xD83C\xDF75 \x05E9\x05DC\x05D5\x05DD",
};
} // namespace

class TextsTest : public RobustnessTest {
protected:
    // Accepts the settings after look has seen the Timer Event page.
    void AcceptEventPage(const std::function<void(HWND page)>& look) {
        AcceptSettings([&](HWND sheet) { look(ShowPage(sheet, 1)); });
    }

    static std::wstring ContentText(HWND page) {
        HWND content = ::GetDlgItem(page, IDC_COMBO_NOTIFY_MESSAGE);
        std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(content)) + 1, L'\0');
        text.resize(static_cast<size_t>(
            ::GetWindowTextW(content, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    void RunToAlert() {
        Click(IDC_BTN_START_STOP);
        Tick(65000);
        ASSERT_FALSE(m_dlg->m_countdown.IsRunning()) << "the countdown did not run out";
    }

    // A short range and the message alert only, once.
    void StoreMessageAlert(const std::wstring& message) {
        StoreNumber(kRangeSection, kRangeIndex, 0);
        StoreNumber(kRangeSection, kCustomMinutes, 1);
        StoreNumber(kRangeSection, kCustomSeconds, 5);
        StoreNumber(kEventSection, kEventType, 1);
        StoreNumber(kEventSection, kNotifyTimes, 0);
        StoreText(kEventSection, kMessage, message);
    }
};

TEST_F(TextsTest, AHundredThousandCharacterMessageIsShownCutAndKeptWhole) {
    const std::wstring message = LongMessage();
    StoreMessageAlert(message);
    Open();
    RunToAlert();
    const std::vector<std::wstring> balloons = Balloons();
    ASSERT_EQ(1u, balloons.size());
    EXPECT_EQ(message.substr(0, 255), balloons[0]);
    Close();
    EXPECT_EQ(message, Stored(kEventSection, kMessage).Text());
}

TEST_F(TextsTest, AHundredThousandCharacterMessageSurvivesTheSettings) {
    // As the settings leave it after the user accepted such a text: message, history top item
    // and current text.
    const std::wstring message = LongMessage();
    StoreMessageAlert(message);
    StoreText(kEventSection, kHistory, message);
    StoreText(kEventSection, (std::wstring(kHistory) + L"0").c_str(), message);
    Open();
    size_t shownLength = 0;
    AcceptEventPage([&](HWND page) { shownLength = ContentText(page).size(); });
    EXPECT_EQ(message.size(), shownLength);
    EXPECT_EQ(message.size(), static_cast<size_t>(m_dlg->m_strNotifyMessage.GetLength()));
    RunToAlert();
    ASSERT_EQ(1u, Balloons().size());
    EXPECT_EQ(message.substr(0, 255), Balloons()[0]);
    Close();
    EXPECT_EQ(message, Stored(kEventSection, kMessage).Text());
    EXPECT_EQ(message, Stored(kEventSection, kHistory).Text());
    EXPECT_EQ(message, Stored(kEventSection, (std::wstring(kHistory) + L"0").c_str()).Text());
}

TEST_F(TextsTest, MessagesAreShownLiterallyInTheBalloonAndKept) {
    for (const std::wstring& message : kLiteralTexts) {
        SCOPED_TRACE(testing::PrintToString(message));
        App().DeleteTestRegistryKey();
        s_trayCalls.clear();
        StoreMessageAlert(message);
        Open();
        RunToAlert();
        const std::vector<std::wstring> balloons = Balloons();
        ASSERT_EQ(1u, balloons.size());
        EXPECT_EQ(message, balloons[0]);
        EXPECT_EQ(L"Current Timer: Timer Ready!", std::wstring(m_dlg->m_TrayIcon.m_nid.szTip));
        Close();
        EXPECT_EQ(message, Stored(kEventSection, kMessage).Text());
        m_dlg.reset();
    }
}

TEST_F(TextsTest, MessagesAreShownLiterallyInTheSettingsAndComeBackFromThem) {
    for (const std::wstring& message : kLiteralTexts) {
        SCOPED_TRACE(testing::PrintToString(message));
        App().DeleteTestRegistryKey();
        s_trayCalls.clear();
        StoreMessageAlert(L"something else");
        StoreText(kEventSection, kHistory, message);
        StoreText(kEventSection, (std::wstring(kHistory) + L"0").c_str(), message);
        Open();
        std::wstring shown;
        AcceptEventPage([&](HWND page) { shown = ContentText(page); });
        EXPECT_EQ(message, shown);
        EXPECT_EQ(message, std::wstring(m_dlg->m_strNotifyMessage.GetString()));
        RunToAlert();
        ASSERT_EQ(1u, Balloons().size());
        EXPECT_EQ(message, Balloons()[0]);
        Close();
        EXPECT_EQ(message, Stored(kEventSection, kMessage).Text());
        EXPECT_EQ(message, Stored(kEventSection, kHistory).Text());
        m_dlg.reset();
    }
}

TEST_F(TextsTest, AThousandHistoryItemsLoadTheNewestTwentyAndKeepThem) {
    StoreMessageAlert(HistoryItem(0));
    for (int i = 0; i < 1000; ++i)
        StoreText(kEventSection, (std::wstring(kHistory) + std::to_wstring(i)).c_str(),
                  HistoryItem(i));
    StoreText(kEventSection, kHistory, HistoryItem(0));
    Open();
    std::vector<std::wstring> listed;
    AcceptEventPage([&](HWND page) {
        HWND content = ::GetDlgItem(page, IDC_COMBO_NOTIFY_MESSAGE);
        const int count = static_cast<int>(::SendMessageW(content, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t item[64] = L"";
            ::SendMessageW(content, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
            listed.push_back(item);
        }
    });
    ASSERT_EQ(20u, listed.size());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(HistoryItem(i), listed[static_cast<size_t>(i)]);
    EXPECT_EQ(HistoryItem(0), std::wstring(m_dlg->m_strNotifyMessage.GetString()));
    // The list as the settings keep it: the newest twenty; the older ones are cleared away.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(
            HistoryItem(i),
            Stored(kEventSection, (std::wstring(kHistory) + std::to_wstring(i)).c_str()).Text());
    for (int i : {20, 21, 500, 999})
        EXPECT_FALSE(
            Stored(kEventSection, (std::wstring(kHistory) + std::to_wstring(i)).c_str()).exists)
            << i;
    RunToAlert();
    ASSERT_EQ(1u, Balloons().size());
    EXPECT_EQ(HistoryItem(0), Balloons()[0]);
}
