#include "platform/exit_deadline.h"

#include <cstdlib>
#include <thread>

void EndProcessWithin(std::chrono::milliseconds deadline)
{
    // A normal exit ends the process, and this thread with it, long before the deadline.
    std::thread([deadline] {
        std::this_thread::sleep_for(deadline);
        std::_Exit(0);
    }).detach();
}
