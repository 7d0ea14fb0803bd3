#pragma once
// The folders the program works in: the application directory (value lists, templates,
// password file) and the proposed configuration directory, and the template copies into them.

#include <QString>
#include <QStringList>
#include <optional>

namespace orvo {

// A folder the program cannot work without, and why it cannot be used.
struct FolderProblem {
    QString folder;
    QString reason;  // the system's words
};

struct FolderRoots {
    QString dataRoot;       // per-user data folder; empty = none known
    QString documentsRoot;  // per-user documents folder; empty = none known
    std::optional<FolderProblem> problem;  // an override that cannot be used as given
};

struct WorkingFolders {
    QString appDir;            // ends with "/"
    QString defaultConfigDir;  // ends with "/"
    std::optional<FolderProblem> problem;  // set: the program must not start
};

// The roots of this user from the platform; ORVO_DATA_ROOT and ORVO_DOCUMENTS_ROOT override
// them (tests, portable set-ups). An override that is not UTF-8 is a problem, not a folder of
// a look-alike name.
FolderRoots platformRoots();

// Creates "<data>/VASK/ORVO Zuderaziri (DE)/" and "<documents>/VASK/ORVO config/" with every
// missing parent. The program never falls back to its own directory: a folder that cannot be
// made or written (or a root that is not known) is the problem that stops the start.
WorkingFolders prepareWorkingFolders(const FolderRoots& roots);

// Copies the shipped templates into the application directory: "Values.i" when the copy is
// missing or from another version (keeping a chosen configuration directory), "Default.b"
// when the copy is missing, "DefaultZibImport.N" and every "OrvoDefault(*).bin" always.
// A newer value lists template keeps the chosen configuration directory and master hashes.
void copyTemplates(const QString& templateDir, const QString& appDir, const QString& versionText);

// The configuration directory: one command-line argument naming an existing folder wins,
// then [Setup] ConfigDirectory of the value lists, then the proposed one.
QString settleConfigDirectory(const WorkingFolders& folders, const QStringList& arguments);
// The configuration file to open in the editor after the login: the one command-line argument
// when it is not a folder and names a file, or a name ending in ".Orvo" in any case (a missing
// one is then told by the editor's Open); as an absolute path. Empty otherwise.
QString fileNamedOnCommandLine(const QStringList& arguments);
// The configuration directory made with its parents and tried; a problem when it cannot serve.
std::optional<FolderProblem> prepareConfigDirectory(const QString& configDirectory);

// Copies a whole file atomically; false leaves the target as it was.
bool copyFile(const QString& source, const QString& target);

}  // namespace orvo
