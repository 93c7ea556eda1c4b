#include "platform/storage/FolderSync.h"

#include <emscripten.h>

// The page (web/shell.html) copies its data folder to IndexedDB, one copy at a time, a copy asked
// for while one runs following it. Each copy is one IndexedDB transaction, so a tab closed during
// one keeps the files as the last whole copy had them. Under node the files are real already.
void FolderSync::AfterChange(const std::string&) {
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module['racerPersist']) Module['racerPersist']();
    });
}
