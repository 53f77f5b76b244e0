#include "platform/command_line.h"

namespace platform {

CommandLine CommandLine::parse(const QString&)
{
    return {};
}

}  // namespace platform
