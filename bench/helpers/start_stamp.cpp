// The far end of the click-to-start benchmark: first thing, it takes the time (CLOCK_MONOTONIC,
// which every process shares) and writes it in nanoseconds to the file named by
// VANTOR_START_STAMP, then ends. It writes a neighbour file and renames it, so that a reader
// never sees half a number.
#include <time.h>
#include <cstdio>
#include <cstdlib>
#include <string>

int main()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* stamp = std::getenv("VANTOR_START_STAMP");
    if (!stamp) return 2;
    const std::string part = std::string(stamp) + ".part";
    FILE* out = std::fopen(part.c_str(), "w");
    if (!out) return 3;
    std::fprintf(out, "%lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
    if (std::fclose(out) != 0) return 3;
    return std::rename(part.c_str(), stamp) == 0 ? 0 : 3;
}
