// CSoundPlayer: the program's one way to play a sound. The call goes through a replaceable
// function because nothing about a sound that is playing can be read back; tests put a
// recorder in its place and see exactly what would have been played.
#pragma once

#include "framework/Afx.h"

class CSoundPlayer {
public:
    using PlaySoundFunction = BOOL(WINAPI*)(const wchar_t* sound, HMODULE module, DWORD flags);

    // Same arguments and result as the system's PlaySound.
    static BOOL PlaySound(const wchar_t* sound, HMODULE module, DWORD flags) {
        return s_pfnPlaySound(sound, module, flags);
    }

    // The system's PlaySound unless a test has put its recorder here.
    static PlaySoundFunction s_pfnPlaySound;
};
