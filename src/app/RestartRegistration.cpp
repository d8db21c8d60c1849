#include "app/RestartRegistration.h"

CRestartRegistration::RegisterFn CRestartRegistration::s_pfnRegister = ::RegisterApplicationRestart;
CRestartRegistration::UnregisterFn CRestartRegistration::s_pfnUnregister =
    ::UnregisterApplicationRestart;

void CRestartRegistration::Want(const std::optional<std::wstring>& arguments) {
    if (m_told && *m_told == arguments)
        return;
    const HRESULT result =
        arguments ? s_pfnRegister(arguments->c_str(), kFlags) : s_pfnUnregister();
    // A refusal is tried again at the next change rather than taken as told.
    if (SUCCEEDED(result))
        m_told = arguments;
    else
        m_told.reset();
}
