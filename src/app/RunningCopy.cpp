#include "app/RunningCopy.h"

#include "app/RequestWindow.h"

#include <sddl.h>

#include <memory>
#include <vector>

namespace {
constexpr DWORD kPollMs = 50;

// "Local\" keeps the name within the session; the user's SID keeps another user who runs the
// program in the same session (run as another user) apart.
std::wstring UserSid() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return L"";
    std::unique_ptr<void, decltype(&::CloseHandle)> tokenOwner(token, &::CloseHandle);
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (!size || !::GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
        return L"";
    wchar_t* text = nullptr;
    if (!::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text))
        return L"";
    std::wstring sid = text;
    ::LocalFree(text);
    return sid;
}
} // namespace

CRunningCopy::~CRunningCopy() {
    if (m_hMutex && m_bOwned)
        ::ReleaseMutex(m_hMutex);
    if (m_hMutex)
        ::CloseHandle(m_hMutex);
}

std::wstring CRunningCopy::Name() {
    return L"Local\\Vantora.RunningCopy." + UserSid();
}

HWND CRunningCopy::FindRequestWindow() {
    return ::FindWindowW(CRequestWindow::kClassName, Name().c_str());
}

bool CRunningCopy::Claim(DWORD limitMs) {
    m_hMutex = ::CreateMutexW(nullptr, TRUE, Name().c_str());
    if (!m_hMutex)
        return m_bOwned = true; // no name to share: this copy runs on its own, as before
    if (::GetLastError() != ERROR_ALREADY_EXISTS)
        return m_bOwned = true;
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        if ((m_hRequestWindow = FindRequestWindow()) != nullptr)
            return false;
        // The copy that held the name ended (or died): this one takes its place.
        const DWORD waited = ::WaitForSingleObject(m_hMutex, kPollMs);
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
            return m_bOwned = true;
        if (::GetTickCount64() - start >= limitMs)
            return false;
    }
}
