// Sound files made by the tests themselves: a short WAV sound's bytes, chunk by chunk so a test
// can spoil one part, and a scratch folder under the temporary folder, deep enough and named in
// enough scripts that a path into it is longer than the old limit of MAX_PATH characters.
#pragma once

#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// One chunk: its four-letter tag, its length and its body (padded to an even length).
Bytes WaveChunk(const char* tag, const Bytes& body);
// A RIFF WAVE file of the given chunks; riffLength overrides the length the header claims.
Bytes WaveFile(const std::vector<Bytes>& chunks, long long riffLength = -1);
// The format chunk of 8-bit samples at 8000 Hz, with channels and the format's tag given (1:
// plain samples).
Bytes PcmFormat(unsigned channels = 1, unsigned formatTag = 1);
// A whole short sound: format, then 800 samples of silence (a tenth of a second).
Bytes ShortSound();
// A whole sound of silence that lasts the given time, mono at 8000 Hz; fill tells two apart.
Bytes SoundLasting(unsigned milliseconds, unsigned char fill = 0x80);

class CScratchFolder {
public:
    // deep: a folder whose path runs past MAX_PATH, of Cyrillic, Greek and CJK names.
    explicit CScratchFolder(bool deep);
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    // The path (without the long-path prefix) of a file in the folder, written with bytes.
    std::wstring Write(const std::wstring& name, const Bytes& bytes);
    // The path of a file in the folder that is not there.
    std::wstring Missing(const std::wstring& name) const { return m_path + L"\\" + name; }
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
    std::vector<std::wstring> m_folders; // made, outermost first
    std::vector<std::wstring> m_files;
};
