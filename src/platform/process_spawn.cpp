#include "platform/process_spawn.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <thread>

namespace platform {

namespace {

// The actions and attributes of one spawn, released however it ends.
class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // Each step returns 0 or an error number, as the calls it makes do.
    int prepare(const QByteArray& folder)
    {
        if (int error = posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null",
                                                         O_RDONLY, 0)) {
            return error;
        }
        if (int error = posix_spawn_file_actions_addchdir_np(&actions_, folder.constData())) {
            return error;
        }
        if (int error = posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1)) {
            return error;
        }
        sigset_t everySignal;
        sigfillset(&everySignal);
        posix_spawnattr_setsigdefault(&attributes_, &everySignal);
        sigset_t noSignal;
        sigemptyset(&noSignal);
        posix_spawnattr_setsigmask(&attributes_, &noSignal);
        return posix_spawnattr_setflags(
            &attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }

    int spawn(pid_t* child, const QByteArray& program, char* const* arguments,
              char* const* environment)
    {
        return posix_spawn(child, program.constData(), &actions_, &attributes_, arguments,
                           environment);
    }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// The texts behind a null-terminated array of pointers, as the system takes them.
class CStrings {
public:
    explicit CStrings(std::vector<QByteArray> texts) : texts_(std::move(texts))
    {
        for (QByteArray& text : texts_) pointers_.push_back(text.data());
        pointers_.push_back(nullptr);
    }
    CStrings(const CStrings&) = delete;
    CStrings& operator=(const CStrings&) = delete;
    char* const* data() const { return pointers_.data(); }

private:
    std::vector<QByteArray> texts_;
    std::vector<char*> pointers_;
};

CStrings argumentVector(const SpawnRequest& request)
{
    std::vector<QByteArray> words{QFile::encodeName(request.program)};
    for (const QString& argument : request.arguments) words.push_back(QFile::encodeName(argument));
    return CStrings(std::move(words));
}

// The child stays ours until it ends: its pidfd says when, so that it is reaped without a SIGCHLD
// handler and without waiting on any child that another part of the program (a QProcess, GLib)
// waits for. A kernel without pidfds gets a thread that waits for this one child.
void reapWhenItEnds(pid_t child)
{
    // Called directly: the C library's header for it lacks C++ linkage.
    const int pidfd = int(syscall(SYS_pidfd_open, child, 0));
    if (pidfd < 0) {
        std::thread([child] {
            while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
        return;
    }
    auto* ended = new QSocketNotifier(pidfd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(ended, &QSocketNotifier::activated, ended, [ended, child, pidfd] {
        if (waitpid(child, nullptr, WNOHANG) == 0) return;
        ended->setEnabled(false);
        ended->deleteLater();
        close(pidfd);
    });
}

}  // namespace

int spawnDetached(const SpawnRequest& request)
{
    SpawnSetup setup;
    if (int error = setup.prepare(QFile::encodeName(request.folder))) return error;
    const QByteArray program = QFile::encodeName(request.program);
    const CStrings arguments = argumentVector(request);
    const CStrings environment(request.environment);
    pid_t child = 0;
    if (int error = setup.spawn(&child, program, arguments.data(), environment.data())) {
        return error;
    }
    reapWhenItEnds(child);
    return 0;
}

}  // namespace platform
