// CSoundRecorder: stands in for the system's PlaySound while it lives and keeps every call, from
// whichever thread it comes (a sound file is played by a thread of its own). A test waits for the
// calls it needs, within a limit, instead of for a fixed moment.
#pragma once

#include "framework/SoundPlayer.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

struct RecordedSound {
    // The resource's name, "<memory>" for bytes in memory, "<stop>" for a call that plays nothing.
    std::wstring name;
    DWORD flags = 0;
    // The bytes of a sound played from memory, as long as its RIFF header says.
    std::vector<unsigned char> bytes;
};

class CSoundRecorder {
public:
    CSoundRecorder();
    ~CSoundRecorder();
    CSoundRecorder(const CSoundRecorder&) = delete;
    CSoundRecorder& operator=(const CSoundRecorder&) = delete;

    std::vector<RecordedSound> Played() const;
    size_t Count() const;
    // Waits until at least count calls have come, at most limitMs; answers whether they did.
    bool WaitFor(size_t count, DWORD limitMs = 10000) const;
    void Clear();

private:
    static BOOL WINAPI Record(const wchar_t* sound, HMODULE module, DWORD flags);

    static CSoundRecorder* s_current;
    CSoundPlayer::PlaySoundFunction m_previous;
    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    std::vector<RecordedSound> m_played;
};
