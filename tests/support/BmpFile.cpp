/*
 * Writes pixels as a 32-bit top-down bitmap: file header, info header, then one DWORD per pixel,
 * which needs no row padding.
 */
#include "support/BmpFile.h"

#include <cstdio>

bool SaveBmp(const wchar_t* path, int width, int height, const std::vector<COLORREF>& colours) {
    // Rejects an empty size or a colour count other than width times height, e.g. 3 by 2 needs
    // exactly 6; the product is taken in size_t.
    if (width <= 0 || height <= 0 ||
        colours.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = -height; // top row first
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    const DWORD imageBytes = static_cast<DWORD>(colours.size() * sizeof(DWORD));
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + imageBytes;
    std::vector<DWORD> bits;
    bits.reserve(colours.size());
    for (COLORREF c : colours)
        bits.push_back((static_cast<DWORD>(GetRValue(c)) << 16) |
                       (static_cast<DWORD>(GetGValue(c)) << 8) | GetBValue(c));
    FILE* out = _wfopen(path, L"wb");
    if (!out)
        return false;
    // Every write must complete whole; the file is closed either way.
    bool written = fwrite(&file, sizeof(file), 1, out) == 1 &&
                   fwrite(&header, sizeof(header), 1, out) == 1 &&
                   fwrite(bits.data(), imageBytes, 1, out) == 1;
    fclose(out);
    return written;
}
