#pragma once

#include <string>

// After a file was put in place (renamed over its old self, or written whole): makes that last.
// On the desktop its folder is synced to the disk, so a power cut keeps the change; in a browser
// the page's files are copied to its persistent store (IndexedDB), so a reload finds them.
namespace FolderSync {

void AfterChange(const std::string& path);

}  // namespace FolderSync
