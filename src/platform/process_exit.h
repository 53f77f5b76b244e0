#pragma once

#include <functional>

namespace platform {

// Ends the process at once with exit code 0: the store is closed (every write is already on disk),
// no further event or handler runs. Tests replace the ending to watch it happen; only then does
// the call return.
void endProcess();
void setProcessEnding(std::function<void()> ending);

}  // namespace platform
