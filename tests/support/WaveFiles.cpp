/*
 * Builds RIFF WAVE files byte by byte in little-endian order, including files whose headers lie.
 * It also makes a scratch folder for the process that can be deeper than MAX_PATH and writes files
 * into it. The folder object records every directory and file it makes, and its destructor removes
 * the files, then the folders from the deepest up.
 */
#include "support/WaveFiles.h"

#include <windows.h>

namespace {
// Least significant byte first: 0x12345678 becomes 78 56 34 12.
void Put32(Bytes& bytes, unsigned long value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<unsigned char>(value >> shift));
}

void Put16(Bytes& bytes, unsigned value) {
    bytes.push_back(static_cast<unsigned char>(value));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
}

std::wstring Long(const std::wstring& path) {
    return L"\\\\?\\" + path;
}
} // namespace

Bytes WaveChunk(const char* tag, const Bytes& body) {
    // Only the tag's first four characters are used. The size field counts the body without any
    // pad byte.
    Bytes chunk(tag, tag + 4);
    Put32(chunk, static_cast<unsigned long>(body.size()));
    chunk.insert(chunk.end(), body.begin(), body.end());
    // Odd bodies get one zero byte so that the next chunk starts at an even offset: a body of 3
    // makes a chunk of 4 + 4 + 3 + 1 = 12 bytes.
    if (body.size() % 2)
        chunk.push_back(0);
    return chunk;
}

Bytes WaveFile(const std::vector<Bytes>& chunks, long long riffLength) {
    Bytes inner{'W', 'A', 'V', 'E'};
    for (const Bytes& chunk : chunks)
        inner.insert(inner.end(), chunk.begin(), chunk.end());
    Bytes file{'R', 'I', 'F', 'F'};
    // A negative riffLength writes the true length, which is "WAVE" plus all chunks. Any other
    // value is written as given, so a test can make the header lie.
    Put32(file, static_cast<unsigned long>(riffLength >= 0 ? riffLength : inner.size()));
    file.insert(file.end(), inner.begin(), inner.end());
    return file;
}

// 8-bit PCM at 8000 samples a second, one byte per channel per sample: two channels take 16000
// bytes a second.
Bytes PcmFormat(unsigned channels, unsigned formatTag) {
    Bytes format;
    Put16(format, formatTag);
    Put16(format, channels);
    Put32(format, 8000);            // samples a second
    Put32(format, 8000 * channels); // bytes a second
    Put16(format, channels);        // bytes of one sample of all channels
    Put16(format, 8);               // bits of a sample
    return format;
}

Bytes ShortSound() {
    // 0x80 is the zero level of unsigned 8-bit samples, so the data is silence.
    return WaveFile({WaveChunk("fmt ", PcmFormat()), WaveChunk("data", Bytes(800, 0x80))});
}

Bytes SoundLasting(unsigned milliseconds, unsigned char fill) {
    return WaveFile(
        {WaveChunk("fmt ", PcmFormat()), WaveChunk("data", Bytes(8 * milliseconds, fill))});
}

CScratchFolder::CScratchFolder(bool deep) {
    wchar_t temp[MAX_PATH] = L"";
    ::GetTempPathW(MAX_PATH, temp);
    std::wstring path = temp;
    // Drops a trailing backslash so that the joined names do not get a doubled separator.
    if (!path.empty() && path.back() == L'\\')
        path.pop_back();
    path += L"\\vantora-test-" + std::to_wstring(::GetCurrentProcessId());
    const std::wstring names[] = {
        L"Звуковые сигналы будильника",  L"Ήχοι ειδοποίησης και ξυπνητήρι",
        L"アラームの音とお知らせの音",   L"Ещё одна папка со звуками",
        L"提醒的声音和闹钟的声音文件夹", L"Τελευταίος φάκελος ήχων εδώ"};
    m_folders.push_back(path);
    // Each name goes one level deeper, and each level is recorded so that it is made and later
    // removed.
    if (deep)
        for (const std::wstring& name : names) {
            path += L"\\" + name;
            m_folders.push_back(path);
        }
    // Made deeper until it is long enough, whatever the temporary folder's own length.
    while (deep && path.size() < MAX_PATH + 20) {
        path += L"\\Ещё глубже";
        m_folders.push_back(path);
    }
    for (const std::wstring& folder : m_folders)
        ::CreateDirectoryW(Long(folder).c_str(), nullptr);
    m_path = path;
}

CScratchFolder::~CScratchFolder() {
    for (const std::wstring& file : m_files)
        ::DeleteFileW(Long(file).c_str());
    // Deepest first, since a folder is only removed when it is empty.
    for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder)
        ::RemoveDirectoryW(Long(*folder).c_str());
}

std::wstring CScratchFolder::Write(const std::wstring& name, const Bytes& bytes) {
    const std::wstring path = m_path + L"\\" + name;
    HANDLE file = ::CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return L"<could not write " + name + L">";
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    // Only a created file is recorded, so the destructor deletes only what was written.
    m_files.push_back(path);
    return path;
}
