/*
 * Logs an error naming the type that has no bound instance.
 */
#include "platform/core/DependencyContainer.h"

#include "platform/log/Debug.h"

void DependencyContainer::ReportMissing(const char* typeName) {
    Debug::LogError(std::string("dependency container: nothing bound for ") + typeName);
}
