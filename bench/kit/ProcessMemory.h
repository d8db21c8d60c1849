// The memory of this process as the benchmarks read it.
#pragma once

namespace ProcessMemory {
// Private bytes as the system defines them: every committed region of type MEM_PRIVATE, in KiB.
double CommittedPrivateKiB();
} // namespace ProcessMemory
