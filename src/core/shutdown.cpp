#include "core/shutdown.h"

#include "core/module1.h"
#include "platform/form.h"
#include "platform/process_exit.h"

void ShutDown()
{
    // A window asked during the unloads may call it again; the first call finishes the job.
    if (platform::Forms::shuttingDown()) return;
    platform::Forms::beginShutdown();
    for (const char* name : kShutDownOrder) {
        platform::Forms::unload(QLatin1String(name));
    }
    Module1::ExitConfirmed = false;
    platform::endProcess();
}
