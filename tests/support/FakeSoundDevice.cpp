/*
 * Swaps the sound player's device-count and open function pointers for static fakes while an
 * instance lives. The fakes find the instance through s_current, report the count given at
 * construction and answer format queries, logging each tag under the lock that Asked also takes.
 */
#include "support/FakeSoundDevice.h"

#include <algorithm>

CFakeSoundDevice* CFakeSoundDevice::s_current = nullptr;

CFakeSoundDevice::CFakeSoundDevice(std::vector<WORD> refusedTags, UINT devices)
    : m_refused(std::move(refusedTags)), m_devices(devices),
      m_previousCount(CSoundPlayer::s_pfnWaveOutGetNumDevs),
      m_previousOpen(CSoundPlayer::s_pfnWaveOutOpen) {
    s_current = this;
    CSoundPlayer::s_pfnWaveOutGetNumDevs = CountDevices;
    CSoundPlayer::s_pfnWaveOutOpen = Open;
}

CFakeSoundDevice::~CFakeSoundDevice() {
    CSoundPlayer::s_pfnWaveOutGetNumDevs = m_previousCount;
    CSoundPlayer::s_pfnWaveOutOpen = m_previousOpen;
    s_current = nullptr;
}

std::vector<WORD> CFakeSoundDevice::Asked() const {
    // Hands back a copy taken under the lock.
    std::lock_guard<std::mutex> hold(m_lock);
    return m_asked;
}

UINT WINAPI CFakeSoundDevice::CountDevices() {
    // With no instance alive there are no devices.
    return s_current ? s_current->m_devices : 0;
}

// Only a query is ever answered: opening a real device here would be a fault of the program.
MMRESULT WINAPI CFakeSoundDevice::Open(HWAVEOUT* device, UINT id, const WAVEFORMATEX* format,
                                       DWORD_PTR, DWORD_PTR, DWORD flags) {
    CFakeSoundDevice* fake = s_current;
    // Anything but a format query to the wave mapper with a null handle gets MMSYSERR_INVALPARAM
    // and is not logged.
    if (!fake || device || id != WAVE_MAPPER || !format || !(flags & WAVE_FORMAT_QUERY))
        return MMSYSERR_INVALPARAM;
    std::lock_guard<std::mutex> hold(fake->m_lock);
    fake->m_asked.push_back(format->wFormatTag);
    const bool refused = std::find(fake->m_refused.begin(), fake->m_refused.end(),
                                   format->wFormatTag) != fake->m_refused.end();
    // With refusedTags {WAVE_FORMAT_PCM}, a PCM query gets WAVERR_BADFORMAT and every other tag
    // succeeds.
    return refused ? WAVERR_BADFORMAT : MMSYSERR_NOERROR;
}
