/*
 * Walks the process's address space region by region from zero with VirtualQuery, summing
 * committed private regions, until a query fails.
 */
#include "kit/ProcessMemory.h"

#include <windows.h>

namespace ProcessMemory {
double CommittedPrivateKiB() {
    double bytes = 0;
    MEMORY_BASIC_INFORMATION region;
    const BYTE* address = nullptr;
    while (::VirtualQuery(address, &region, sizeof(region)) == sizeof(region)) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            bytes += static_cast<double>(region.RegionSize);
        const BYTE* next = static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize;
        // Stops if a region's end wraps past the top of the address space.
        if (next <= address)
            break;
        address = next;
    }
    return bytes / 1024.0;
}
} // namespace ProcessMemory
