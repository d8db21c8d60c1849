#include "settings/AlertSound.h"

#include "framework/SoundPlayer.h"
#include "framework/WinApp.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>

namespace {
constexpr size_t kChunkHeader = 8;
constexpr size_t kFormatBytes = 16;
// A stream whose size is not known up front is read in pieces of this size.
constexpr DWORD kReadPiece = 64 * 1024;

using Bytes = std::vector<unsigned char>;

unsigned Read16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

unsigned long Read32(const unsigned char* p) {
    return static_cast<unsigned long>(p[0]) | (static_cast<unsigned long>(p[1]) << 8) |
           (static_cast<unsigned long>(p[2]) << 16) | (static_cast<unsigned long>(p[3]) << 24);
}

bool IsTag(const unsigned char* p, const char (&tag)[5]) {
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

// Channels, rate, block size and (for plain samples) the bits of a sample: none may be 0.
bool DescribesSamples(const unsigned char* format) {
    const unsigned formatTag = Read16(format);
    const unsigned channels = Read16(format + 2);
    const unsigned long rate = Read32(format + 4);
    const unsigned blockAlign = Read16(format + 12);
    const unsigned bits = Read16(format + 14);
    return formatTag != 0 && channels != 0 && rate != 0 && blockAlign != 0 &&
           (formatTag != WAVE_FORMAT_PCM || bits != 0);
}

// The format chunk's body of a RIFF WAVE sound, and its length; null when the bytes are none.
const unsigned char* FindFormat(const unsigned char* bytes, size_t size, size_t& formatLength) {
    if (!bytes || size < 12 || !IsTag(bytes, "RIFF") || !IsTag(bytes + 8, "WAVE"))
        return nullptr;
    // The RIFF chunk may claim less than the file holds, never more.
    const unsigned long long riffEnd = 8ULL + Read32(bytes + 4);
    if (riffEnd > size)
        return nullptr;
    const size_t end = static_cast<size_t>(riffEnd);
    const unsigned char* format = nullptr;
    for (size_t at = 12; at + kChunkHeader <= end;) {
        const unsigned char* chunk = bytes + at;
        const unsigned long long length = Read32(chunk + 4);
        if (at + kChunkHeader + length > end)
            return nullptr;
        if (IsTag(chunk, "fmt ")) {
            if (length < kFormatBytes || !DescribesSamples(chunk + kChunkHeader))
                return nullptr;
            format = chunk + kChunkHeader;
            formatLength = static_cast<size_t>(length);
        } else if (IsTag(chunk, "data")) {
            return format;
        }
        // Chunks start on even offsets: an odd length has a pad byte after it.
        at += kChunkHeader + static_cast<size_t>(length) + (length & 1);
    }
    return nullptr;
}

// The sound devices' word on a format chunk. A chunk of plain samples may stop before the
// length of its extra bytes, which the system's structure has: that is then 0.
CSoundPlayer::FormatAnswer AskDevices(const unsigned char* format, size_t length) {
    Bytes query(std::max(length, sizeof(WAVEFORMATEX)), 0);
    std::copy(format, format + length, query.begin());
    return CSoundPlayer::AskFormat(reinterpret_cast<const WAVEFORMATEX*>(query.data()));
}

// The system's name for a path of any length: the full path behind the long-path prefix, which
// lifts the old limit of MAX_PATH characters. A device's name (a pipe, say) stays as it is.
std::wstring LongPathName(const CString& path) {
    const std::wstring& given = path.str();
    if (given.rfind(L"\\\\?\\", 0) == 0 || given.rfind(L"\\\\.\\", 0) == 0)
        return given;
    const std::wstring full = CAlertSound::FullPath(path).str();
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

struct HandleCloser {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

CAlertSound::FileState OpenFailure() {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
               ? CAlertSound::FileState::Missing
               : CAlertSound::FileState::Unreadable;
}

// Reads everything up to one byte past the limit. A file on a disk says its size first, so a
// large one is refused before any of it is read; anything else (a pipe, a device) is read until
// it ends.
CAlertSound::FileState ReadAll(HANDLE file, Bytes& read) {
    using State = CAlertSound::FileState;
    LARGE_INTEGER size{};
    const bool sized = ::GetFileType(file) == FILE_TYPE_DISK && ::GetFileSizeEx(file, &size);
    if (sized && static_cast<ULONGLONG>(size.QuadPart) > CAlertSound::kMaxWaveBytes)
        return State::TooLarge;
    const DWORD piece = sized ? static_cast<DWORD>(size.QuadPart) : kReadPiece;
    for (;;) {
        const size_t at = read.size();
        read.resize(at + piece);
        DWORD got = 0;
        const BOOL ok = piece == 0 || ::ReadFile(file, read.data() + at, piece, &got, nullptr);
        read.resize(at + got);
        if (!ok)
            return ::GetLastError() == ERROR_BROKEN_PIPE ? State::Playable : State::Unreadable;
        if (read.size() > CAlertSound::kMaxWaveBytes)
            return State::TooLarge;
        if (sized)
            return got == piece ? State::Playable : State::Unreadable;
        if (got == 0)
            return State::Playable;
    }
}
} // namespace

// What the playing threads share with the object: the bytes of the file that plays, kept only
// while some thread still plays them.
struct CAlertSound::Shared {
    std::mutex lock;
    std::wstring path;
    std::weak_ptr<const Bytes> bytes;
};

CAlertSound::CAlertSound() : m_shared(std::make_shared<Shared>()) {}

CAlertSound::~CAlertSound() = default;

bool CAlertSound::IsWave(const unsigned char* bytes, size_t size) {
    size_t formatLength = 0;
    return FindFormat(bytes, size, formatLength) != nullptr;
}

CAlertSound::FileState CAlertSound::ReadFile(const CString& path,
                                             std::vector<unsigned char>& bytes) {
    bytes.clear();
    if (path.IsEmpty())
        return FileState::BuiltIn;
    FileHandle file(::CreateFileW(LongPathName(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        file.release();
        return OpenFailure();
    }
    Bytes read;
    const FileState state = ReadAll(file.get(), read);
    if (state != FileState::Playable)
        return state;
    size_t formatLength = 0;
    const unsigned char* format = FindFormat(read.data(), read.size(), formatLength);
    if (!format)
        return FileState::NotWave;
    if (AskDevices(format, formatLength) == CSoundPlayer::FormatAnswer::NotPlayable)
        return FileState::NotPlayable;
    bytes.swap(read);
    return FileState::Playable;
}

void CAlertSound::CheckLater(const CString& path, HWND window, UINT message, WPARAM ticket) {
    const CString file = path;
    auto check = [file, window, message, ticket] {
        Bytes bytes;
        const FileState state = ReadFile(file, bytes);
        ::PostMessageW(window, message, ticket, static_cast<LPARAM>(state));
    };
    try {
        std::thread(check).detach();
    } catch (const std::exception&) {
        // No thread to spare: the page says nothing rather than waiting for the file itself.
        ::PostMessageW(window, message, ticket, static_cast<LPARAM>(FileState::Unreadable));
    }
}

const wchar_t* CAlertSound::Explain(FileState state) {
    switch (state) {
    case FileState::Missing:
        return L"File not found: the built-in sound plays instead.";
    case FileState::Unreadable:
        return L"File cannot be read: the built-in sound plays instead.";
    case FileState::TooLarge:
        return L"File over 6 MB: the built-in sound plays instead.";
    case FileState::NotWave:
        return L"Not a WAV sound: the built-in sound plays instead.";
    case FileState::NotPlayable:
        return L"Format not playable: the built-in sound plays instead.";
    default:
        return L"";
    }
}

CString CAlertSound::FullPath(const CString& typed) {
    std::wstring path = typed.str();
    if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"')
        path = path.substr(1, path.size() - 2);
    if (path.empty())
        return CString();
    const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return CString(path);
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return CString(path);
    full.resize(length);
    return CString(full);
}

void CAlertSound::Use(const CString& path) {
    m_file = path;
}

void CAlertSound::PlayBuiltIn() {
    CSoundPlayer::PlaySound(L"IDR_DEFAULTSOUND", AfxGetInstanceHandle(), kBuiltInSoundFlags);
}

void CAlertSound::Play() const {
    if (m_file.IsEmpty()) {
        PlayBuiltIn();
        return;
    }
    auto play = [shared = m_shared, path = m_file] {
        std::shared_ptr<const Bytes> bytes;
        {
            // One thread reads at a time, so a sound played again while the last still plays
            // finds its bytes here instead of reading a second copy. A file still being read
            // after the next alert is due (a server that does not answer) gives the next one
            // the built-in sound rather than a queue of threads waiting for it.
            std::unique_lock<std::mutex> hold(shared->lock, std::try_to_lock);
            if (!hold.owns_lock()) {
                PlayBuiltIn();
                return;
            }
            if (shared->path == path.str())
                bytes = shared->bytes.lock();
            if (!bytes) {
                auto read = std::make_shared<Bytes>();
                if (ReadFile(path, *read) == FileState::Playable)
                    bytes = read;
                shared->path = path.str();
                shared->bytes = bytes;
            }
        }
        if (!bytes) {
            PlayBuiltIn();
            return;
        }
        // Played to its end on this thread: the bytes go when the sound has ended or when a
        // later sound has stopped it.
        CSoundPlayer::PlaySound(reinterpret_cast<const wchar_t*>(bytes->data()), nullptr,
                                kFileSoundFlags);
    };
    try {
        std::thread(play).detach();
    } catch (const std::exception&) {
        // No thread to spare: the alert still sounds.
        PlayBuiltIn();
    }
}
