#include "RomFileSystem.h"

#include <FileSystemSeam.h>

namespace mirelle::filesystem {

// Making bytes durable is the checked writer's seam, the same for every file either program
// writes.
bool SyncFile(int handle, QString* reason) {
    *reason = desktop::filesystem::SyncFile(handle);
    return reason->isEmpty();
}

bool SyncFolder(const QString& folder, QString* reason) {
    *reason = desktop::filesystem::SyncFolder(folder);
    return reason->isEmpty();
}

} // namespace mirelle::filesystem
