#include "platform/program_starter.h"

#include <QProcess>

namespace platform {

bool ProgramStarter::start(const QString& commandLine)
{
    return QProcess::startDetached(commandLine, {});
}

}  // namespace platform
