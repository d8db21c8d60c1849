// CVersionResource: the version resource of an executable file, as the file's properties show it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

class CVersionResource {
public:
    static std::optional<CVersionResource> Of(const std::wstring& path);

    // A text of the first language block, such as L"ProductVersion"; empty when there is none.
    std::wstring Text(const wchar_t* name) const;
    // The fixed product version as four numbers, "1.2.3.4".
    std::wstring FixedProductVersion() const;

private:
    std::vector<BYTE> m_data;
};
