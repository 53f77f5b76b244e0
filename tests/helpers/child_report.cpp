// Writes what it was started with to the file named by VANTOR_CHILD_REPORT, one fact a line, and
// ends: "arg <word>" for each argument, "cwd", "parent", "pid", "session-leader", "stdin", "file"
// for each other open file, "blocked" and "ignored" for each such signal, and the startup id and
// activation token ("(none)" when unset). It writes a neighbour file and renames it, so that a
// reader never sees half a report.
#include <limits.h>
#include <signal.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string linkTarget(int fd)
{
    char target[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    return length < 0 ? std::string() : std::string(target, std::size_t(length));
}

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "(none)";
}

std::vector<std::string> facts(int argc, char* argv[])
{
    std::vector<std::string> lines;
    for (int i = 1; i < argc; ++i) lines.push_back(std::string("arg ") + argv[i]);
    char cwd[PATH_MAX] = {};
    lines.push_back(std::string("cwd ") + (getcwd(cwd, sizeof cwd) ? cwd : "?"));
    lines.push_back("pid " + std::to_string(getpid()));
    lines.push_back("parent " + std::to_string(getppid()));
    lines.push_back(std::string("session-leader ") + (getsid(0) == getpid() ? "yes" : "no"));
    lines.push_back("stdin " + linkTarget(STDIN_FILENO));
    for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) {
        const std::string target = linkTarget(fd);
        if (!target.empty()) lines.push_back("file " + target);
    }
    sigset_t blocked;
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    for (int signal = 1; signal < SIGRTMIN; ++signal) {
        struct sigaction action {};
        sigaction(signal, nullptr, &action);
        if (sigismember(&blocked, signal)) lines.push_back("blocked " + std::to_string(signal));
        if (action.sa_handler == SIG_IGN) lines.push_back("ignored " + std::to_string(signal));
    }
    lines.push_back("DESKTOP_STARTUP_ID " + variable("DESKTOP_STARTUP_ID"));
    lines.push_back("XDG_ACTIVATION_TOKEN " + variable("XDG_ACTIVATION_TOKEN"));
    return lines;
}

}  // namespace

int main(int argc, char* argv[])
{
    const char* report = std::getenv("VANTOR_CHILD_REPORT");
    if (!report) return 2;
    const std::vector<std::string> lines = facts(argc, argv);
    const std::string part = std::string(report) + ".part";
    FILE* out = std::fopen(part.c_str(), "w");
    if (!out) return 3;
    for (const std::string& line : lines) std::fprintf(out, "%s\n", line.c_str());
    if (std::fclose(out) != 0) return 3;
    return std::rename(part.c_str(), report) == 0 ? 0 : 3;
}
