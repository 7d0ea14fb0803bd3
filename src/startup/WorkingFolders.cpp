#include "startup/WorkingFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

#include "settings/AtomicFile.h"
#include "settings/OrvoIni.h"
#include "settings/PathNames.h"
#include "settings/UserFolders.h"

namespace orvo {

namespace {

constexpr char kSetup[] = "Setup";
constexpr char kConfigDirectoryKey[] = "ConfigDirectory";
constexpr char kAppVersionKey[] = "AppVersion";

// Creates root + sub (each level as needed); empty when the root is missing or creation failed.
QString ensureFolder(const QString& root, const QString& sub) {
    if (root.isEmpty() || !QFileInfo(root).isDir()) return {};
    const QString path = withTrailingSlash(root) + sub;
    return QDir().mkpath(path) ? withTrailingSlash(path) : QString();
}

// The per-user folder of the platform, created when missing: a new account has no data or
// documents folder yet, and without one everything would land in the (often read-only)
// program directory. An override is taken as it stands.
QString createdRoot(const QString& path) {
    if (!path.isEmpty()) QDir().mkpath(path);
    return path;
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

FolderRoots platformRoots(const QString& programDir) {
    return {createdRoot(userDataRoot()), createdRoot(userDocumentsRoot()), programDir};
}

WorkingFolders prepareWorkingFolders(const FolderRoots& roots) {
    const QString program = withTrailingSlash(roots.programDir);
    WorkingFolders folders;
    folders.appDir = ensureFolder(roots.dataRoot, kAppSubFolder);
    if (folders.appDir.isEmpty()) folders.appDir = program;
    folders.defaultConfigDir = ensureFolder(roots.documentsRoot, kConfigSubFolder);
    if (folders.defaultConfigDir.isEmpty()) {
        folders.defaultConfigDir = program + "Config/";
        QDir().mkpath(folders.defaultConfigDir);
    }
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

bool copyFile(const QString& source, const QString& target) {
    QFile in(source);
    // Templates and configurations are small; reading them whole keeps the copy atomic.
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray content = in.readAll();
    if (in.error() != QFile::NoError) return false;
    return writeWholeFile(target, content);
}

}  // namespace orvo
