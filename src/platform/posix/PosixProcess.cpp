/*
 * Reports the processor time used, not the time elapsed, and the peak resident memory in MiB, with
 * 0 where that cannot be had.
 */
#include <ctime>

#include "platform/posix/Posix.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

double PosixProcess::CpuSeconds() const { return double(std::clock()) / CLOCKS_PER_SEC; }

double PosixProcess::PeakResidentMiB() const {
#if defined(__unix__) || defined(__APPLE__)
    rusage use{};
    if (getrusage(RUSAGE_SELF, &use) != 0) return 0;
#if defined(__APPLE__)
    return double(use.ru_maxrss) / (1024.0 * 1024.0);  // bytes there
#else
    // For example, 204800 gives 200.
    return double(use.ru_maxrss) / 1024.0;  // KiB here
#endif
#else
    return 0;
#endif
}
