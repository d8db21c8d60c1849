/*
 * While a recorder lives, the player's PlaySound pointer is Record. Record turns each call into a
 * RecordedSound, appends it under the lock and wakes every WaitFor. The constructor takes the
 * static slot and keeps the pointer it found; the destructor puts that pointer back and empties
 * the slot.
 */
#include "support/SoundRecorder.h"

#include <chrono>

CSoundRecorder* CSoundRecorder::s_current = nullptr;

CSoundRecorder::CSoundRecorder() : m_previous(CSoundPlayer::s_pfnPlaySound) {
    s_current = this;
    CSoundPlayer::s_pfnPlaySound = Record;
}

CSoundRecorder::~CSoundRecorder() {
    CSoundPlayer::s_pfnPlaySound = m_previous;
    s_current = nullptr;
}

BOOL WINAPI CSoundRecorder::Record(const wchar_t* sound, HMODULE, DWORD flags) {
    RecordedSound played{L"<stop>", flags, {}};
    // A resource's flag holds the memory flag's bit too.
    if (sound && (flags & SND_RESOURCE) == SND_MEMORY) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(sound);
        // A RIFF file keeps its length, little-endian, in bytes 4 to 7, after the 8 bytes of tag
        // and size. A length field of 36 therefore copies 44 bytes.
        const size_t length =
            8 + (bytes[4] | bytes[5] << 8 | bytes[6] << 16 | static_cast<size_t>(bytes[7]) << 24);
        played.name = L"<memory>";
        played.bytes.assign(bytes, bytes + length);
    } else if (sound) {
        played.name = sound;
    }
    CSoundRecorder* recorder = s_current;
    // A call that comes after the recorder is gone is answered as failed and kept nowhere.
    if (!recorder)
        return FALSE;
    {
        std::lock_guard<std::mutex> hold(recorder->m_lock);
        recorder->m_played.push_back(std::move(played));
    }
    recorder->m_changed.notify_all();
    return TRUE;
}

std::vector<RecordedSound> CSoundRecorder::Played() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_played;
}

size_t CSoundRecorder::Count() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_played.size();
}

bool CSoundRecorder::WaitFor(size_t count, DWORD limitMs) const {
    std::unique_lock<std::mutex> hold(m_lock);
    // The predicate covers spurious wakeups and calls that came before the wait: WaitFor(0)
    // answers true at once.
    return m_changed.wait_for(hold, std::chrono::milliseconds(limitMs),
                              [&] { return m_played.size() >= count; });
}

void CSoundRecorder::Clear() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_played.clear();
}
