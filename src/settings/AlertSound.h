// CAlertSound: the sound an alert plays, the program's own or a WAV file the user chose. A file
// is read only when its sound is to play, on a thread of its own, and checked there: one that is
// missing, cannot be read, is too large, is no WAV sound or is in a format no sound device plays
// gives the program's own sound in its place. The window's thread never waits for a file, so a
// path on a server that does not answer delays nothing but that one sound.
//
// The bytes read are what plays, from memory, so a path of any length the system allows plays
// like a short one. They live exactly as long as their sound plays: the thread that read them
// plays them to the end and then lets them go, and a sound played again while the last one still
// plays takes the same bytes rather than a second copy.
#pragma once

#include "framework/String.h"

#include <cstddef>
#include <memory>
#include <vector>

class CAlertSound {
public:
    // What became of a chosen file.
    enum class FileState { BuiltIn, Playable, Missing, Unreadable, TooLarge, NotWave, NotPlayable };

    CAlertSound();
    CAlertSound(const CAlertSound&) = delete;
    CAlertSound& operator=(const CAlertSound&) = delete;
    ~CAlertSound();

    // Takes the file to play (empty: the program's own sound). Nothing is read here.
    void Use(const CString& path);
    const CString& GetFile() const { return m_file; }
    // Starts the sound and returns at once: the program's own sound at once, a file's once a
    // thread of its own has read and checked it (the program's own in its place when it will
    // not play).
    void Play() const;

    // Reads a file whole and checks it as the alert would play it; bytes is empty unless the
    // file plays. It takes as long as the file's storage takes: never on a window's thread.
    static FileState ReadFile(const CString& path, std::vector<unsigned char>& bytes);
    // Reads and checks a file on a thread of its own, then posts message to the window with
    // ticket as wParam and the FileState as lParam.
    static void CheckLater(const CString& path, HWND window, UINT message, WPARAM ticket);
    // Whether bytes hold a RIFF WAVE sound: a format chunk that describes samples, then data,
    // every chunk inside the file.
    static bool IsWave(const unsigned char* bytes, size_t size);
    // What the settings page says of the state: nothing when the chosen sound plays.
    static const wchar_t* Explain(FileState state);
    // The file a typed path names: without one pair of double quotes around it (as a copied
    // path comes) and made full, so that it means the same file whatever the current folder is
    // when it plays. Empty stays empty.
    static CString FullPath(const CString& typed);

    // The largest file that plays: half a minute of CD-quality stereo, with room for its
    // header. An alert's sound is short; a larger file is most likely not meant for one.
    static constexpr unsigned long long kMaxWaveBytes = 6ULL * 1024 * 1024;
    // How a file's bytes are played: from memory, to the end, on the thread that read them.
    static constexpr DWORD kFileSoundFlags = SND_MEMORY | SND_NODEFAULT | SND_NOWAIT;
    static constexpr DWORD kBuiltInSoundFlags =
        SND_RESOURCE | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT;

private:
    struct Shared;
    static void PlayBuiltIn();

    CString m_file;
    // Shared with the threads that play, which may outlive this object.
    std::shared_ptr<Shared> m_shared;
};
