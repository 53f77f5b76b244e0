/*
 * Gives each program this one starts a startup id that lets its first window take the focus. The
 * event filter from watchUserInput() records the time of the latest key or mouse press or release
 * in file-wide state. newStartupId() builds a fresh id around that time. childEnvironment() passes
 * that id on and drops the ones this process was started with. Ids carry a time only once the
 * watcher is installed and the user has acted.
 */
#include "platform/startup_notification.h"

#include <errno.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputEvent>
#include <QSysInfo>

namespace platform {

namespace {

// Shared between the watcher and newStartupId(); 0 means no input seen yet, which leaves "_TIME"
// off the id.
quint64 lastUserTime = 0;
// Numbers the ids this process makes, so two made for the same program in one process still
// differ.
int startupIdsMade = 0;

class UserInputWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                const quint64 time = static_cast<QInputEvent*>(event)->timestamp();
                // An event without a time (0) keeps the last known time rather than erasing it.
                if (time != 0) lastUserTime = time;
                break;
            }
            default: break;
        }
        // The filter only watches: the base implementation lets the event go on to its target.
        return QObject::eventFilter(watched, event);
    }
};

// A startup id is read up to its "_TIME" and quoted in the window manager's messages: a part keeps
// only what needs no quoting.
QByteArray idPart(const QByteArray& text)
{
    QByteArray part = text;
    for (char& c : part) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                           || (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-'
                           || c == '_';
        // Each other byte becomes '_': "my host" gives "my_host".
        if (!plain) c = '_';
    }
    return part;
}

bool takesStartupIds()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool meantForUs(const char* entry)
{
    for (const char* name : {"DESKTOP_STARTUP_ID=", "XDG_ACTIVATION_TOKEN="}) {
        // The prefix includes '=', so a variable whose name merely begins the same way is kept.
        if (qstrncmp(entry, name, qstrlen(name)) == 0) return true;
    }
    return false;
}

}  // namespace

void watchUserInput(QCoreApplication& app)
{
    app.installEventFilter(new UserInputWatcher(&app));
}

QByteArray newStartupId(const QString& program)
{
    if (!takesStartupIds()) return {};
    QByteArray id = idPart(program_invocation_short_name) + '-' + QByteArray::number(getpid()) + '-'
                    + idPart(QSysInfo::machineHostName().toUtf8()) + '-'
                    + idPart(QFileInfo(program).fileName().toUtf8()) + '-'
                    + QByteArray::number(++startupIdsMade);
    if (lastUserTime != 0) id += "_TIME" + QByteArray::number(lastUserTime);
    return id;
}

std::vector<QByteArray> childEnvironment(const char* const* ours, const QByteArray& startupId)
{
    std::vector<QByteArray> environment;
    for (const char* const* entry = ours; *entry; ++entry) {
        if (!meantForUs(*entry)) environment.emplace_back(*entry);
    }
    if (!startupId.isEmpty()) environment.push_back("DESKTOP_STARTUP_ID=" + startupId);
    return environment;
}

}  // namespace platform
