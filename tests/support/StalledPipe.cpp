/*
 * Makes named pipe instances at a path unique to the process and to the object, and never writes
 * to them. A client that opens the path and reads therefore waits until the instances are closed.
 * Readers asks each instance whether a client is connected, and WaitForReaders polls Readers.
 */
#include "support/StalledPipe.h"

CStalledPipe::CStalledPipe(int readers) {
    static int s_made = 0;
    // The counter keeps two pipes of one process apart; the process id keeps parallel test
    // processes apart.
    m_path = L"\\\\.\\pipe\\vantora-stalled-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
             std::to_wstring(++s_made);
    for (int i = 0; i < readers; ++i) {
        // Not waiting: asking whether a reader came answers at once.
        HANDLE pipe =
            ::CreateNamedPipeW(m_path.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_NOWAIT,
                               PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
        // A failed instance ends the loop, and Made answers whether at least one instance exists.
        if (pipe == INVALID_HANDLE_VALUE)
            break;
        m_instances.push_back(pipe);
    }
}

CStalledPipe::~CStalledPipe() {
    Release();
}

int CStalledPipe::Readers() const {
    int readers = 0;
    for (HANDLE pipe : m_instances)
        if (!::ConnectNamedPipe(pipe, nullptr) && ::GetLastError() == ERROR_PIPE_CONNECTED)
            ++readers;
    return readers;
}

bool CStalledPipe::WaitForReaders(int count, DWORD limitMs) const {
    // Readers come from threads of the program that nothing here can wait on.
    const ULONGLONG deadline = ::GetTickCount64() + limitMs;
    while (Readers() < count) {
        if (::GetTickCount64() >= deadline)
            return false;
        ::Sleep(5);
    }
    return true;
}

void CStalledPipe::Release() {
    // Closing the server ends is what makes the clients' waiting reads fail.
    for (HANDLE pipe : m_instances)
        ::CloseHandle(pipe);
    m_instances.clear();
}
