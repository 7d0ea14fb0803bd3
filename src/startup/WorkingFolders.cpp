#include "startup/WorkingFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

#include "settings/AtomicFile.h"
#include "settings/FileNameBytes.h"
#include "settings/OrvoIni.h"
#include "settings/PathNames.h"
#include "settings/UserFolders.h"
#include "settings/WritableFolder.h"
#include "texts/StringTable.h"

namespace orvo {

namespace {

constexpr char kSetup[] = "Setup";
constexpr char kConfigDirectoryKey[] = "ConfigDirectory";
constexpr char kAppVersionKey[] = "AppVersion";

constexpr int kNoRootId = 20647;
constexpr int kNotTextId = 20651;

// Makes root + sub with every missing parent (a new account has no data or documents folder
// yet); the folder, ending with "/", or the problem that keeps it from serving.
QString ensureFolder(const QString& root, const QString& sub, std::optional<FolderProblem>& problem) {
    if (problem) return {};
    if (root.isEmpty()) {
        problem = FolderProblem{sub, lookupText(kNoRootId)};
        return {};
    }
    const QString path = withTrailingSlash(root) + sub;
    const QString reason = makeWritableFolder(path);
    if (!reason.isEmpty()) problem = FolderProblem{path, reason};
    return withTrailingSlash(path);
}

// An override the program cannot take as given: its bytes are not UTF-8.
std::optional<FolderProblem> undecodableOverride() {
    for (const char* name : {"ORVO_DATA_ROOT", "ORVO_DOCUMENTS_ROOT"}) {
        const QByteArray given = qgetenv(name);
        if (!isLosslessFileName(given)) return FolderProblem{printableFileName(given), lookupText(kNotTextId)};
    }
    return std::nullopt;
}

// Settings of the installation that a newer template must not wipe out.
constexpr std::pair<const char*, const char*> kKeptSettings[] = {
    {kSetup, kConfigDirectoryKey},
    {kSetup, "Connection"},  // the connection chosen in the editor
    {kSetup, "BackupBeforeWrite"},  // the backup before each write, switched off
    {"Security", "MasterPasswordHash4"},
    {"Security", "MasterPasswordHash5"},
};

void copyValueLists(const QString& templateDir, const QString& appDir, const QString& versionText) {
    const QString source = templateDir + "Values.i";
    if (!QFileInfo(source).isFile()) return;
    OrvoIni ini;
    ini.setPath(appDir + "Values.ini");
    QStringList kept;
    if (QFileInfo(ini.path()).isFile()) {
        if (ini.readString(kSetup, kAppVersionKey) == versionText) return;
        for (const auto& [section, key] : kKeptSettings) kept << ini.readString(section, key);
    }
    if (!copyFile(source, ini.path())) return;
    for (int i = 0; i < kept.size(); ++i) {
        if (!kept[i].isEmpty()) ini.writeString(kKeptSettings[i].first, kKeptSettings[i].second, kept[i]);
    }
    ini.writeString(kSetup, kAppVersionKey, versionText);
}

}  // namespace

FolderRoots platformRoots() {
    return {userDataRoot(), userDocumentsRoot(), undecodableOverride()};
}

WorkingFolders prepareWorkingFolders(const FolderRoots& roots) {
    WorkingFolders folders;
    folders.problem = roots.problem;
    folders.appDir = ensureFolder(roots.dataRoot, kAppSubFolder, folders.problem);
    folders.defaultConfigDir = ensureFolder(roots.documentsRoot, kConfigSubFolder, folders.problem);
    return folders;
}

void copyTemplates(const QString& templateDir, const QString& appDir, const QString& versionText) {
    const QString from = withTrailingSlash(templateDir);
    copyValueLists(from, appDir, versionText);
    if (QFileInfo(from + "Default.b").isFile() && !QFileInfo::exists(appDir + "Default.bin")) {
        copyFile(from + "Default.b", appDir + "Default.bin");
    }
    if (QFileInfo(from + "DefaultZibImport.N").isFile()) {
        copyFile(from + "DefaultZibImport.N", appDir + "DefaultZibImport.Orvo");
    }
    const QStringList defaults = QDir(from).entryList({"OrvoDefault(*).bin"}, QDir::Files);
    for (const QString& name : defaults) copyFile(from + name, appDir + name);
}

QString settleConfigDirectory(const WorkingFolders& folders, const QStringList& arguments) {
    if (arguments.size() == 1 && QFileInfo(arguments.first()).isDir()) return arguments.first();
    return chosenConfigDirectory(folders.appDir + "Values.ini", folders.defaultConfigDir);
}

QString fileNamedOnCommandLine(const QStringList& arguments) {
    if (arguments.size() != 1) return {};
    const QFileInfo named(arguments.first());
    if (named.isDir()) return {};
    const bool configurationName = named.fileName().endsWith(QLatin1String(".Orvo"), Qt::CaseInsensitive);
    if (!named.exists() && !configurationName) return {};
    return named.absoluteFilePath();
}

std::optional<FolderProblem> prepareConfigDirectory(const QString& configDirectory) {
    const QString reason = makeWritableFolder(configDirectory);
    if (reason.isEmpty()) return std::nullopt;
    return FolderProblem{configDirectory, reason};
}

bool copyFile(const QString& source, const QString& target) {
    QFile in(source);
    // Templates and configurations are small; reading them whole keeps the copy atomic.
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray content = in.readAll();
    if (in.error() != QFile::NoError) return false;
    return writeWholeFile(target, content);
}

}  // namespace orvo
