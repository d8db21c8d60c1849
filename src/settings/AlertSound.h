// CAlertSound: the sound an alert plays, the program's own or a WAV file the user chose. The
// file is read whole and checked when it is chosen: one that is missing, cannot be read or is
// no WAV sound leaves the program's own sound in its place. The bytes read are what plays, from
// memory, so a path of any length the system allows plays like a short one.
#pragma once

#include "framework/String.h"

#include <cstddef>
#include <vector>

class CAlertSound {
public:
    // What became of a chosen file.
    enum class FileState { BuiltIn, Playable, Missing, Unreadable, NotWave };

    CAlertSound() = default;
    CAlertSound(const CAlertSound&) = delete;
    CAlertSound& operator=(const CAlertSound&) = delete;
    // The bytes of a sound still playing must outlive it.
    ~CAlertSound() { StopFile(); }

    // Takes the file to play (empty: the program's own sound) and reads it now.
    FileState Use(const CString& path);
    FileState GetState() const { return m_state; }
    // Plays the file's sound when it was playable, else the program's own; returns at once.
    void Play() const;

    // Reads a file whole, as the alert would play it; bytes is empty unless the file plays.
    static FileState ReadFile(const CString& path, std::vector<unsigned char>& bytes);
    // Whether bytes hold a RIFF WAVE sound: a format chunk that describes samples, then data,
    // every chunk inside the file.
    static bool IsWave(const unsigned char* bytes, size_t size);
    // What the settings page says of the state: nothing when the chosen sound plays.
    static const wchar_t* Explain(FileState state);

private:
    void StopFile();

    std::vector<unsigned char> m_wave;
    FileState m_state = FileState::BuiltIn;
};
