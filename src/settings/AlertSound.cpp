#include "settings/AlertSound.h"

#include "framework/SoundPlayer.h"
#include "framework/WinApp.h"

#include <memory>

namespace {
// The alert's sound lies in memory while it plays; a file beyond this is not a short alert.
constexpr ULONGLONG kMaxWaveBytes = 64ULL * 1024 * 1024;
constexpr size_t kChunkHeader = 8;
constexpr size_t kFormatBytes = 16;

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

// The system's name for a path of any length: the full path behind the long-path prefix, which
// lifts the old limit of MAX_PATH characters.
std::wstring LongPathName(const CString& path) {
    const DWORD needed = ::GetFullPathNameW(path, 0, nullptr, nullptr);
    if (needed == 0)
        return path.str();
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(path, needed, full.data(), nullptr);
    full.resize(length < needed ? length : 0);
    if (full.rfind(L"\\\\?\\", 0) == 0)
        return full;
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

struct HandleCloser {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;
} // namespace

bool CAlertSound::IsWave(const unsigned char* bytes, size_t size) {
    if (!bytes || size < 12 || !IsTag(bytes, "RIFF") || !IsTag(bytes + 8, "WAVE"))
        return false;
    // The RIFF chunk may claim less than the file holds, never more.
    const unsigned long long riffEnd = 8ULL + Read32(bytes + 4);
    if (riffEnd > size)
        return false;
    const size_t end = static_cast<size_t>(riffEnd);
    bool hasFormat = false;
    for (size_t at = 12; at + kChunkHeader <= end;) {
        const unsigned char* chunk = bytes + at;
        const unsigned long long length = Read32(chunk + 4);
        if (at + kChunkHeader + length > end)
            return false;
        if (IsTag(chunk, "fmt ")) {
            if (length < kFormatBytes || !DescribesSamples(chunk + kChunkHeader))
                return false;
            hasFormat = true;
        } else if (IsTag(chunk, "data")) {
            return hasFormat;
        }
        // Chunks start on even offsets: an odd length has a pad byte after it.
        at += kChunkHeader + static_cast<size_t>(length) + (length & 1);
    }
    return false;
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
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                   ? FileState::Missing
                   : FileState::Unreadable;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        static_cast<ULONGLONG>(size.QuadPart) > kMaxWaveBytes)
        return FileState::Unreadable;
    std::vector<unsigned char> read(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    if (!read.empty() &&
        (!::ReadFile(file.get(), read.data(), static_cast<DWORD>(read.size()), &got, nullptr) ||
         got != read.size()))
        return FileState::Unreadable;
    if (!IsWave(read.data(), read.size()))
        return FileState::NotWave;
    bytes.swap(read);
    return FileState::Playable;
}

const wchar_t* CAlertSound::Explain(FileState state) {
    switch (state) {
    case FileState::Missing:
        return L"File not found: the built-in sound plays instead.";
    case FileState::Unreadable:
        return L"File cannot be read: the built-in sound plays instead.";
    case FileState::NotWave:
        return L"Not a WAV sound: the built-in sound plays instead.";
    default:
        return L"";
    }
}

CAlertSound::FileState CAlertSound::Use(const CString& path) {
    // The bytes of the sound that may be playing are given up only once it is stopped.
    StopFile();
    m_state = ReadFile(path, m_wave);
    return m_state;
}

void CAlertSound::Play() const {
    if (!m_wave.empty()) {
        CSoundPlayer::PlaySound(reinterpret_cast<const wchar_t*>(m_wave.data()), nullptr,
                                SND_MEMORY | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT);
        return;
    }
    CSoundPlayer::PlaySound(L"IDR_DEFAULTSOUND", AfxGetInstanceHandle(),
                            SND_RESOURCE | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT);
}

void CAlertSound::StopFile() {
    if (m_wave.empty())
        return;
    CSoundPlayer::PlaySound(nullptr, nullptr, 0);
    m_wave.clear();
}
