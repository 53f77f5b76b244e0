/*
 * Keeps one running copy per display key through a Unix socket in the runtime folder, with a lock
 * file beside it. claim() takes the lock, then tries to connect: a copy that answers gets the
 * request through handOver(), otherwise this copy removes the leftover file and listens. The
 * listener's notifier drives acceptWaiting(), which passes each client to serve(); serve() reads
 * one line, answers "ok" and emits requested(). listener_ is set only by a successful listen(),
 * and only then does the destructor close it and remove the socket file.
 */
#include "platform/single_instance.h"

#include "platform/guard.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QFile>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace platform {

namespace {

// Milliseconds for the lock wait and for each wait on the running copy's reply.
constexpr int kAnswerMs = 5000;
// Bytes read per chunk in serve(), and the most gathered while no newline has come.
constexpr qsizetype kLongestRequest = 64;

std::optional<sockaddr_un> addressOf(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray file = QFile::encodeName(path);
    // The zero-initialised address must keep a terminating zero in sun_path, so a path that fills
    // it exactly is refused as well.
    if (file.size() >= qsizetype(sizeof address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, file.constData(), size_t(file.size()));
    return address;
}

// A connected socket, or -1 when nobody listens there (or a crashed copy's socket lies there).
int connectTo(const sockaddr_un& address)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    ::close(fd);
    return -1;
}

// Sends the request line and waits for the running copy's "ok".
bool handOver(int fd, const QString& request)
{
    const QByteArray line = request.toUtf8() + '\n';
    // MSG_NOSIGNAL makes a copy that hung up give an error rather than a SIGPIPE that ends this
    // process; a short send counts as failure.
    if (::send(fd, line.constData(), size_t(line.size()), MSG_NOSIGNAL) != line.size()) {
        return false;
    }
    QByteArray answer;
    pollfd waiting{fd, POLLIN, 0};
    // Stops at the first newline, at end of stream or a read error, or once a poll waits 5 s with
    // nothing to read; each poll restarts that wait.
    while (!answer.contains('\n') && ::poll(&waiting, 1, kAnswerMs) > 0) {
        char chunk[16];
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got <= 0) break;
        answer.append(chunk, got);
    }
    // Anything but exactly "ok\n", an empty answer after a hang-up included, gives NoAnswer.
    return answer == "ok\n";
}

}  // namespace

SingleInstance::SingleInstance(const QString& displayKey, QObject* parent)
    : QObject(parent),
      socketPath_(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                  + QStringLiteral("/vantor3-") + displayKey + QStringLiteral(".socket"))
{
}

SingleInstance::~SingleInstance()
{
    if (listener_ < 0) return;
    ::close(listener_);
    QFile::remove(socketPath_);
}

// Two copies started at once take turns under the lock, so that exactly one of them listens.
SingleInstance::Claim SingleInstance::claim(const QString& request)
{
    const std::optional<sockaddr_un> address = addressOf(socketPath_);
    if (!address) {
        qCWarning(lcVantor, "socket path too long, later starts open another copy: %s",
                  qUtf8Printable(socketPath_));
        return Claim::Running;
    }
    QLockFile lock(socketPath_ + QStringLiteral(".lock"));
    // A lock not obtained is only logged, so the start goes on without its turn instead of
    // hanging.
    if (!lock.tryLock(kAnswerMs)) {
        qCWarning(lcVantor, "no turn at %s: %d", qUtf8Printable(lock.fileName()), lock.error());
    }
    if (const int fd = connectTo(*address); fd >= 0) {
        const bool taken = handOver(fd, request);
        ::close(fd);
        return taken ? Claim::HandedOver : Claim::NoAnswer;
    }
    // Failing to listen still returns Running: this copy works, but later starts cannot reach it.
    if (!listen()) {
        qCWarning(lcVantor, "cannot listen at %s (%s): later starts open another copy",
                  qUtf8Printable(socketPath_), std::strerror(errno));
    }
    return Claim::Running;
}

bool SingleInstance::listen()
{
    // Nobody answered: what lies there is the socket of a copy that is gone.
    QFile::remove(socketPath_);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    const sockaddr_un address = *addressOf(socketPath_);
    // bind creates the socket file, and this mask takes every group and other right off it.
    const mode_t oldMask = ::umask(0077);  // the user's own, wherever the folder lies
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(oldMask);
    if (!bound || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    listener_ = fd;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] { acceptWaiting(); });
    return true;
}

void SingleInstance::acceptWaiting()
{
    for (;;) {
        // Both the listener and the accepted sockets are non-blocking: accept4 fails once the
        // backlog is empty, which ends the loop, and serve() never stalls the event loop.
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) return;
        serve(client);
    }
}

// One line of a few words, read as it comes without blocking; anything longer, or a caller that
// hangs up first, is dropped.
void SingleInstance::serve(int client)
{
    auto* notifier = new QSocketNotifier(client, QSocketNotifier::Read, this);
    auto received = std::make_shared<QByteArray>();
    connect(notifier, &QSocketNotifier::activated, this, [this, client, notifier, received] {
        char chunk[kLongestRequest];
        const ssize_t got = ::read(client, chunk, sizeof chunk);
        // An empty or interrupted read keeps the client and waits for the next notification.
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (got > 0) received->append(chunk, got);
        const qsizetype end = received->indexOf('\n');
        // Waits for more only while data still comes, no newline has been seen and at most 64
        // bytes are gathered; a 65th byte without a newline, a hang-up (read returns 0) or a read
        // error ends the client.
        if (got > 0 && end < 0 && received->size() <= kLongestRequest) return;
        notifier->setEnabled(false);
        notifier->deleteLater();
        // Only a complete line is acknowledged, so a dropped caller sees NoAnswer in handOver().
        if (end >= 0) ::send(client, "ok\n", 3, MSG_NOSIGNAL);
        ::close(client);
        if (end < 0) return;
        const QString request = QString::fromUtf8(received->left(end)).trimmed();
        // The trimmed text before the newline is emitted only after the client has been closed.
        guarded(this, "SingleInstance_Request", [&] { emit requested(request); });
    });
}

}  // namespace platform
