// CStalledPipe: a path whose reading does not end until the test lets it, as a file on a server
// that does not answer: a named pipe whose server sends nothing. Each instance takes one reader.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CStalledPipe {
public:
    explicit CStalledPipe(int readers = 1);
    // Lets every reader go (their reads fail) if the test has not already.
    ~CStalledPipe();
    CStalledPipe(const CStalledPipe&) = delete;
    CStalledPipe& operator=(const CStalledPipe&) = delete;

    const std::wstring& Path() const { return m_path; }
    bool Made() const { return !m_instances.empty(); }
    // How many readers have opened it so far.
    int Readers() const;
    // Waits until at least count readers have opened it, at most limitMs; answers whether they did.
    bool WaitForReaders(int count, DWORD limitMs = 10000) const;
    void Release();

private:
    std::wstring m_path;
    std::vector<HANDLE> m_instances;
};
