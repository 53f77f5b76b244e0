// Appends its arguments, one line per run, to the file named by VANTOR_RECORDER_LOG.
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    const char* log = std::getenv("VANTOR_RECORDER_LOG");
    if (!log) return 2;
    FILE* out = std::fopen(log, "a");
    if (!out) return 3;
    std::fputs("ran", out);
    for (int i = 1; i < argc; ++i) std::fprintf(out, " [%s]", argv[i]);
    std::fputs("\n", out);
    std::fclose(out);
    return 0;
}
