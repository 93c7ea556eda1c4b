#include "platform/log/LogOnce.h"

#include "platform/log/Debug.h"

#include <mutex>
#include <set>

void LogOnce::Warning(const std::string& text) {
    static std::mutex mutex;
    // Never destroyed: a save may run from another static's destructor at exit.
    static std::set<std::string>& logged = *new std::set<std::string>;
    {
        const std::lock_guard lock(mutex);
        if (!logged.insert(text).second) return;
    }
    Debug::LogWarning(text);
}
