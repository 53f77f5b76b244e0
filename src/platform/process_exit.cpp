/*
 * Ends the process, or runs the ending that was set in its place; otherwise it closes the store,
 * then _exit(0) skips destructors and atexit handlers.
 */
#include "platform/process_exit.h"

#include "platform/settings_store.h"

#include <unistd.h>

namespace platform {

namespace {
std::function<void()>& ending()
{
    static std::function<void()> f;
    return f;
}
}  // namespace

void endProcess()
{
    if (ending()) {
        ending()();
        return;
    }
    SettingsStore::closeCurrent();
    ::_exit(0);
}

void setProcessEnding(std::function<void()> f)
{
    ending() = std::move(f);
}

}  // namespace platform
