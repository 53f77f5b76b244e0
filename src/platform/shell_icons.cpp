#include "platform/shell_icons.h"

namespace platform {

QPixmap ShellIcons::large(const QString&)
{
    return {};
}
QPixmap ShellIcons::small(const QString&)
{
    return {};
}
void ShellIcons::clearCache() {}

}  // namespace platform
