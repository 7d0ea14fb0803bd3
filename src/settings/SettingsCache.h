#pragma once
// The settings files as last read, shared by every reader in the process. A file is read and
// parsed again only when its size or modification time changed (or this process wrote it), so
// the many readers of the value lists in one run cost one read of the file.

#include <QString>
#include <memory>

#include "settings/SettingsFile.h"

namespace orvo {

struct CachedSettings {
    SettingsFile::LoadResult result = SettingsFile::LoadResult::Missing;
    std::shared_ptr<const SettingsFile> file;  // never null; empty unless Loaded
};

// The file at `path` as it is now. Safe to call from any thread.
CachedSettings cachedSettings(const QString& path);
// Records what this process has just saved at `path`, so the next read needs no parse.
void rememberSavedSettings(const QString& path, const SettingsFile& saved);

}  // namespace orvo
