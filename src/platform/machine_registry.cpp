#include "platform/machine_registry.h"

namespace platform {

bool MachineRegistry::read(std::uint32_t, const QString&, const QString&, QString& value)
{
    value.clear();
    return false;
}

}  // namespace platform
