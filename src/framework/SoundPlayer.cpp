/*
 * Binds the three replaceable sound calls to the system's own. AskFormat first counts devices,
 * then asks the wave mapper with a query-only open.
 */
#include "framework/SoundPlayer.h"

CSoundPlayer::PlaySoundFunction CSoundPlayer::s_pfnPlaySound = ::PlaySoundW;
CSoundPlayer::DeviceCountFunction CSoundPlayer::s_pfnWaveOutGetNumDevs = ::waveOutGetNumDevs;
CSoundPlayer::OpenDeviceFunction CSoundPlayer::s_pfnWaveOutOpen = ::waveOutOpen;

CSoundPlayer::FormatAnswer CSoundPlayer::AskFormat(const WAVEFORMATEX* format) {
    if (s_pfnWaveOutGetNumDevs() == 0)
        return FormatAnswer::NoDevice;
    // WAVE_FORMAT_QUERY makes waveOutOpen check the format without opening a device, so no handle
    // pointer is needed.
    const MMRESULT result = s_pfnWaveOutOpen(nullptr, WAVE_MAPPER, format, 0, 0, WAVE_FORMAT_QUERY);
    return result == MMSYSERR_NOERROR ? FormatAnswer::Playable : FormatAnswer::NotPlayable;
}
