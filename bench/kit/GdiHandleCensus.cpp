#include "kit/GdiHandleCensus.h"

#include <winternl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// One handle's entry, as the handle table lays it out on x86-64.
struct CGdiHandleCensus::Entry {
    std::uint64_t kernelObject;
    std::uint16_t ownerProcess; // process id / 4 on Windows; 0 when not recorded
    std::uint16_t lockAndCount;
    std::uint16_t unique; // low byte: object kind with the stock bit 0x80; high byte: generation
    std::uint8_t type;    // 0 when the entry is free
    std::uint8_t flags;
    std::uint64_t userData;
};

namespace {
constexpr std::size_t kEntrySize = 24;
constexpr int kTableEntries = 0x10000;
constexpr std::size_t kHandleTableOffset = 0xF8; // in the process environment block, x86-64
constexpr std::uint16_t kStockBit = 0x80;
} // namespace

static_assert(sizeof(void*) == 8, "the handle table layout read here is the x86-64 one");

CGdiHandleCensus::CGdiHandleCensus() {
    static_assert(sizeof(Entry) == kEntrySize);
    PROCESS_BASIC_INFORMATION basics{};
    if (::NtQueryInformationProcess(::GetCurrentProcess(), ProcessBasicInformation, &basics,
                                    sizeof(basics), nullptr) != 0 ||
        !basics.PebBaseAddress)
        return;
    const auto* peb = reinterpret_cast<const std::uint8_t*>(basics.PebBaseAddress);
    m_table = *reinterpret_cast<const Entry* const*>(peb + kHandleTableOffset);
}

int CGdiHandleCensus::CountTable() const {
    if (!m_table)
        return -1;
    const auto ownProcess = static_cast<std::uint16_t>(::GetCurrentProcessId() >> 2);
    int count = 0;
    for (int i = 0; i < kTableEntries; ++i) {
        const Entry& entry = m_table[i];
        if (entry.type == 0 || (entry.unique & kStockBit))
            continue;
        if (entry.ownerProcess != 0 && entry.ownerProcess != ownProcess)
            continue;
        ++count;
    }
    return count;
}

int CGdiHandleCensus::CountLiveObjects() const {
    return m_available ? CountTable() : -1;
}

bool CGdiHandleCensus::Calibrate() {
    m_available = false;
    if (!m_table)
        return false;
    // The first DC a process makes may bring lazily made system objects with it; make one first
    // so that only the objects below change the count.
    HDC warmUp = ::CreateCompatibleDC(nullptr);
    ::DeleteDC(warmUp);

    constexpr int kEach = 8;
    const int before = CountTable();
    std::vector<HGDIOBJ> pens;
    for (int i = 0; i < kEach; ++i)
        pens.push_back(::CreatePen(PS_SOLID, i + 1, RGB(i, 0, 0)));
    const int withPens = CountTable();
    std::vector<HDC> dcs;
    std::vector<HGDIOBJ> bitmaps;
    for (int i = 0; i < kEach; ++i) {
        dcs.push_back(::CreateCompatibleDC(nullptr));
        bitmaps.push_back(::CreateCompatibleBitmap(dcs.back(), 16, 16));
    }
    const int withDcs = CountTable();
    for (HGDIOBJ pen : pens)
        ::DeleteObject(pen);
    const int pensGone = CountTable();
    for (int i = 0; i < kEach; ++i) {
        ::DeleteObject(bitmaps[static_cast<std::size_t>(i)]);
        ::DeleteDC(dcs[static_cast<std::size_t>(i)]);
    }
    const int after = CountTable();

    m_available = withPens == before + kEach && withDcs == withPens + 2 * kEach &&
                  pensGone == withDcs - kEach && after == before;
    return m_available;
}
