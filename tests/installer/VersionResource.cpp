/*
 * Reads a file's whole version resource once into a byte buffer, and answers every later query
 * from that copy. Of returns nothing when the file has no such resource. Text reads a string from
 * the first language block, and FixedProductVersion formats the numeric product version.
 */
#include "installer/VersionResource.h"

#include <cwchar>

std::optional<CVersionResource> CVersionResource::Of(const std::wstring& path) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return std::nullopt;
    CVersionResource resource;
    resource.m_data.resize(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, resource.m_data.data()))
        return std::nullopt;
    return resource;
}

std::wstring CVersionResource::Text(const wchar_t* name) const {
    struct Translation {
        WORD language;
        WORD codePage;
    };
    void* block = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(m_data.data(), L"\\VarFileInfo\\Translation", &block, &length) ||
        length < sizeof(Translation))
        return {};
    const auto* translation = static_cast<const Translation*>(block);
    wchar_t query[128] = L"";
    // The block name is the language followed by the code page, four hex digits each: 0x0409 and
    // 0x04b0 give "040904b0".
    swprintf(query, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
             translation->codePage, name);
    void* text = nullptr;
    if (!VerQueryValueW(m_data.data(), query, &text, &length) || length == 0)
        return {};
    return static_cast<const wchar_t*>(text);
}

std::wstring CVersionResource::FixedProductVersion() const {
    void* block = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(m_data.data(), L"\\", &block, &length) || length < sizeof(VS_FIXEDFILEINFO))
        return {};
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(block);
    wchar_t text[64] = L"";
    swprintf(text, 64, L"%u.%u.%u.%u", HIWORD(fixed->dwProductVersionMS),
             LOWORD(fixed->dwProductVersionMS), HIWORD(fixed->dwProductVersionLS),
             LOWORD(fixed->dwProductVersionLS));
    return text;
}
