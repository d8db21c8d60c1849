#include "framework/SoundPlayer.h"

#include "framework/WinApp.h"
#include "support/FakeSoundDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct PlayedSound {
    std::wstring name;
    HMODULE module;
    DWORD flags;
};
std::vector<PlayedSound> g_played;
BOOL g_answer = TRUE;

BOOL WINAPI RecordSound(const wchar_t* sound, HMODULE module, DWORD flags) {
    g_played.push_back({sound ? sound : L"", module, flags});
    return g_answer;
}

// Puts the recorder in place of the system call for one test.
class SoundPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        m_previous = CSoundPlayer::s_pfnPlaySound;
        CSoundPlayer::s_pfnPlaySound = RecordSound;
        g_played.clear();
    }
    void TearDown() override { CSoundPlayer::s_pfnPlaySound = m_previous; }

private:
    CSoundPlayer::PlaySoundFunction m_previous = nullptr;
};
} // namespace

// Without a recorder the system answers: stopping sounds always succeeds, a sound resource the
// program does not have fails, and with no default sound allowed nothing is played instead.
TEST(SoundPlayerDefaultTest, PlaysThroughTheSystemUnlessReplaced) {
    EXPECT_TRUE(CSoundPlayer::PlaySound(nullptr, nullptr, 0));
    EXPECT_FALSE(CSoundPlayer::PlaySound(L"NO_SUCH_SOUND", AfxGetInstanceHandle(),
                                         SND_RESOURCE | SND_SYNC | SND_NODEFAULT));
}

TEST_F(SoundPlayerTest, HandsOverExactlyWhatItIsGivenAndAnswersWithTheResult) {
    const DWORD alertFlags = SND_RESOURCE | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT;
    for (BOOL answer : {TRUE, FALSE}) {
        g_answer = answer;
        g_played.clear();
        EXPECT_EQ(answer,
                  CSoundPlayer::PlaySound(L"IDR_DEFAULTSOUND", AfxGetInstanceHandle(), alertFlags));
        ASSERT_EQ(1u, g_played.size());
        EXPECT_EQ(L"IDR_DEFAULTSOUND", g_played[0].name);
        EXPECT_EQ(AfxGetInstanceHandle(), g_played[0].module);
        EXPECT_EQ(alertFlags, g_played[0].flags);
    }
    g_answer = TRUE;
}

// The devices are asked only when there are some; the answer is the mapper's, for the format as
// given.
TEST(SoundPlayerFormatTest, AsksTheDevicesOnlyWhenThereAreSome) {
    WAVEFORMATEX plain{};
    plain.wFormatTag = WAVE_FORMAT_PCM;
    plain.nChannels = 1;
    plain.nSamplesPerSec = 8000;
    plain.nAvgBytesPerSec = 8000;
    plain.nBlockAlign = 1;
    plain.wBitsPerSample = 8;
    WAVEFORMATEX odd = plain;
    odd.wFormatTag = 0x1234;
    using Answer = CSoundPlayer::FormatAnswer;
    const struct {
        const char* what;
        UINT devices;
        const WAVEFORMATEX* format;
        Answer answer;
        std::vector<WORD> asked;
    } cases[] = {
        {"no device", 0, &odd, Answer::NoDevice, {}},
        {"a device, plain samples", 1, &plain, Answer::Playable, {WAVE_FORMAT_PCM}},
        {"a device, a format it refuses", 2, &odd, Answer::NotPlayable, {0x1234}},
    };
    for (const auto& c : cases) {
        CFakeSoundDevice device({0x1234}, c.devices);
        EXPECT_EQ(c.answer, CSoundPlayer::AskFormat(c.format)) << c.what;
        EXPECT_EQ(c.asked, device.Asked()) << c.what;
    }
    // Without a stand-in the system answers: plain samples play wherever a device is.
    EXPECT_EQ(::waveOutGetNumDevs() == 0 ? Answer::NoDevice : Answer::Playable,
              CSoundPlayer::AskFormat(&plain));
}
