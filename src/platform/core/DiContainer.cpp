/*
 * Logs an error naming the type a lookup found unbound.
 */
#include "platform/core/DiContainer.h"

#include "platform/log/Debug.h"

void DiContainer::ReportMissing(const char* typeName) {
    Debug::LogError(std::string("dependency container: nothing bound for ") + typeName);
}
