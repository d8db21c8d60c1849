// CSoundPlayer: the program's one way to play a sound and to ask whether the sound device can
// play a format. The calls go through replaceable functions because nothing about a sound that
// is playing, nor about the machine's sound devices, can be read back; tests put recorders and
// devices of their own in their place and see exactly what would have been played.
#pragma once

#include "framework/Afx.h"

#include <mmsystem.h>

class CSoundPlayer {
public:
    using PlaySoundFunction = BOOL(WINAPI*)(const wchar_t* sound, HMODULE module, DWORD flags);
    using DeviceCountFunction = UINT(WINAPI*)();
    using OpenDeviceFunction = MMRESULT(WINAPI*)(HWAVEOUT* device, UINT id,
                                                 const WAVEFORMATEX* format, DWORD_PTR callback,
                                                 DWORD_PTR instance, DWORD flags);

    // What the sound devices say of a format.
    enum class FormatAnswer { NoDevice, Playable, NotPlayable };

    // Same arguments and result as the system's PlaySound.
    static BOOL PlaySound(const wchar_t* sound, HMODULE module, DWORD flags) {
        return s_pfnPlaySound(sound, module, flags);
    }
    // Asks the system's sound mapper, without opening anything, whether some device plays the
    // format; with no device at all there is nobody to ask.
    static FormatAnswer AskFormat(const WAVEFORMATEX* format);

    // The system's calls unless a test has put its own here.
    static PlaySoundFunction s_pfnPlaySound;
    static DeviceCountFunction s_pfnWaveOutGetNumDevs;
    static OpenDeviceFunction s_pfnWaveOutOpen;
};
