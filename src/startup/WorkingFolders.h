#pragma once
// The folders the program works in: the application directory (value lists, templates,
// password file) and the proposed configuration directory, and the template copies into them.

#include <QString>
#include <QStringList>

namespace orvo {

struct FolderRoots {
    QString dataRoot;       // per-user data folder; empty = none found
    QString documentsRoot;  // per-user documents folder; empty = none found
    QString programDir;     // fallback when a root is missing
};

struct WorkingFolders {
    QString appDir;            // ends with "/"
    QString defaultConfigDir;  // ends with "/"
};

// The roots of this user from the platform, created when missing; ORVO_DATA_ROOT and
// ORVO_DOCUMENTS_ROOT override them (tests, portable set-ups).
FolderRoots platformRoots(const QString& programDir);

// Creates "<data>/VASK/ORVO Zuderaziri (DE)/" and "<documents>/VASK/ORVO config/" as needed;
// without a root, the program directory and its "Config/" serve instead.
WorkingFolders prepareWorkingFolders(const FolderRoots& roots);

// Copies the shipped templates into the application directory: "Values.i" when the copy is
// missing or from another version (keeping a chosen configuration directory), "Default.b"
// when the copy is missing, "DefaultZibImport.N" and every "OrvoDefault(*).bin" always.
// A newer value lists template keeps the chosen configuration directory and master hashes.
void copyTemplates(const QString& templateDir, const QString& appDir, const QString& versionText);

// The configuration directory: one command-line argument naming an existing folder wins,
// then [Setup] ConfigDirectory of the value lists, then the proposed one.
QString settleConfigDirectory(const WorkingFolders& folders, const QStringList& arguments);

// Copies a whole file atomically; false leaves the target as it was.
bool copyFile(const QString& source, const QString& target);

}  // namespace orvo
