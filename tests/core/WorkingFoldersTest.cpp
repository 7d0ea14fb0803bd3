/*
 * Tests the start-up steps that find and make the per-user folders, copy the program's template
 * files into the data folder, settle the configuration directory and pick out a file to open from
 * the command line. Each test works inside a temporary root: its data and documents folders are
 * passed as the roots, and its program folder holds the templates. The calls run in the order the
 * start needs: prepareWorkingFolders gives the folders, copyTemplates fills the application
 * folder, and settleConfigDirectory then reads the ConfigDirectory left in Values.ini. ScopedEnv
 * puts back every environment variable a test changes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "settings/OrvoIni.h"
#include "startup/WorkingFolders.h"
#include "texts/StringTable.h"

#include <cerrno>
#include <cstring>

using namespace orvo;

namespace {

// A failed open stops only this helper through ASSERT_TRUE, so nothing is written and the test
// goes on with the failure recorded.
void writeText(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readText(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as "<missing>", so it does not match the expected
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Sets (or, with a null value, removes) an environment variable for one test.
class ScopedEnv {
public:
    // Records whether the variable was set, and its old value, before changing it, since an unset
    // variable and an empty one differ. A null QByteArray, as {} gives, unsets the variable.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    // Restores the old value or removes the variable again, so later tests see the environment as
    // it was.
    ~ScopedEnv() {
        if (wasSet_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    bool wasSet_;
    QByteArray old_;
};

class WorkingFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sub : {"data", "documents", "program"}) QDir(root.path()).mkdir(sub);
        roots = {root.filePath("data"), root.filePath("documents")};
        templates = root.filePath("program") + "/";
        // Values.i is the settings template, with an empty AppVersion for copyTemplates to fill.
        // Values.ini in the program folder carries a wrong AppVersion, so a test sees it if the
        // lookalike is copied instead.
        writeText(templates + "Values.i", "[Setup]\r\nConfigDirectory=\r\nAppVersion=\r\n[NoYes]\r\n0=Nein\r\n");
        writeText(templates + "Default.b", "OV-template");
        writeText(templates + "DefaultZibImport.N", "OV-zib");
        writeText(templates + "OrvoDefault(Pflege).bin", "OV-pflege");
        writeText(templates + "Values.ini", "[Setup]\r\nAppVersion=wrong template\r\n");
    }

    // Reads one Setup key from the Values.ini in the application folder.
    QString setupValue(const WorkingFolders& folders, const char* key) {
        OrvoIni ini;
        ini.setPath(folders.appDir + "Values.ini");
        return ini.readString("Setup", key);
    }

    // The temporary root is deleted, with all its contents, when the fixture is destroyed after
    // each test.
    QTemporaryDir root;
    FolderRoots roots;
    QString templates;
};

}  // namespace

TEST_F(WorkingFoldersTest, FirstStartPreparesFoldersAndCopiesTemplates) {
    const WorkingFolders folders = prepareWorkingFolders(roots);
    // Folders come back with a trailing slash, ready for file names to be appended.
    EXPECT_EQ(folders.appDir, root.filePath("data") + "/VASK/ORVO Zuderaziri (DE)/");
    EXPECT_EQ(folders.defaultConfigDir, root.filePath("documents") + "/VASK/ORVO config/");
    EXPECT_TRUE(QFileInfo(folders.defaultConfigDir).isDir());

    // Templates are renamed on copy: Default.b becomes Default.bin and DefaultZibImport.N becomes
    // DefaultZibImport.Orvo, while OrvoDefault(Pflege).bin keeps its name.
    copyTemplates(templates, folders.appDir, "1.2.3.4");
    EXPECT_EQ(setupValue(folders, "AppVersion"), "1.2.3.4") << "Values.i, never the Values.ini lookalike";
    EXPECT_EQ(readText(folders.appDir + "Default.bin"), "OV-template");
    EXPECT_EQ(readText(folders.appDir + "DefaultZibImport.Orvo"), "OV-zib");
    EXPECT_EQ(readText(folders.appDir + "OrvoDefault(Pflege).bin"), "OV-pflege");
    // With no argument and an empty ConfigDirectory, the result is the default configuration
    // folder without its trailing slash.
    EXPECT_EQ(settleConfigDirectory(folders, {}), root.filePath("documents") + "/VASK/ORVO config");
}

TEST_F(WorkingFoldersTest, NewerVersionKeepsTheChosenDirectoryAndTheUsersDefault) {
    const WorkingFolders folders = prepareWorkingFolders(roots);
    copyTemplates(templates, folders.appDir, "1.0.0.0");
    OrvoIni ini;
    ini.setPath(folders.appDir + "Values.ini");
    ini.writeString("Setup", "ConfigDirectory", "/srv/orvo/configs/");
    ini.writeString("Setup", "Connection", "/dev/ttyUSB3");
    ini.writeString("Setup", "BackupBeforeWrite", "0");
    ini.writeString("NoYes", "0", "changed by the user");
    writeText(folders.appDir + "Default.bin", "OV-users-own");

    // With the same version, the user's Values.ini is left as it is.
    copyTemplates(templates, folders.appDir, "1.0.0.0");
    EXPECT_EQ(ini.readString("NoYes", "0"), "changed by the user") << "same version: the copy stays";

    // A newer version takes the template but carries over ConfigDirectory, Connection and
    // BackupBeforeWrite and writes the new AppVersion; the user's Default.bin is kept.
    copyTemplates(templates, folders.appDir, "1.1.0.0");
    EXPECT_EQ(ini.readString("NoYes", "0"), "Nein") << "newer version: the template replaces it";
    EXPECT_EQ(setupValue(folders, "AppVersion"), "1.1.0.0");
    EXPECT_EQ(setupValue(folders, "ConfigDirectory"), "/srv/orvo/configs/");
    EXPECT_EQ(setupValue(folders, "Connection"), "/dev/ttyUSB3") << "the chosen connection survives too";
    EXPECT_EQ(setupValue(folders, "BackupBeforeWrite"), "0") << "and the backup switched off";
    EXPECT_EQ(readText(folders.appDir + "Default.bin"), "OV-users-own");
    EXPECT_EQ(settleConfigDirectory(folders, {}), "/srv/orvo/configs") << "without its trailing slash";
}

#ifdef Q_OS_LINUX  // the per-user folders follow HOME here
TEST_F(WorkingFoldersTest, FirstStartInAnEmptyHomeUsesTheUsersFolders) {
    // A new account has neither ~/.local/share nor ~/Documents yet.
    const QString home = root.filePath("home");
    ASSERT_TRUE(QDir().mkdir(home));
    // The XDG and ORVO root variables are unset so that only HOME decides the folders; the array
    // restores them all when the test ends.
    const ScopedEnv env[] = {{"HOME", home.toUtf8()}, {"XDG_DATA_HOME", {}}, {"XDG_CONFIG_HOME", {}},
                             {"ORVO_DATA_ROOT", {}}, {"ORVO_DOCUMENTS_ROOT", {}}};
    // Neither per-user folder exists yet, so both must be made with their parents.
    const WorkingFolders folders = prepareWorkingFolders(platformRoots());
    EXPECT_FALSE(folders.problem);
    EXPECT_EQ(folders.appDir, home + "/.local/share/VASK/ORVO Zuderaziri (DE)/");
    EXPECT_EQ(folders.defaultConfigDir, home + "/Documents/VASK/ORVO config/");
    EXPECT_TRUE(QFileInfo(folders.defaultConfigDir).isDir());
}
#endif

TEST_F(WorkingFoldersTest, CommandLineDirectoryWinsOnlyWhenItIsOneExistingFolder) {
    const WorkingFolders folders = prepareWorkingFolders(roots);
    copyTemplates(templates, folders.appDir, "1.0.0.0");
    OrvoIni ini;
    ini.setPath(folders.appDir + "Values.ini");
    ini.writeString("Setup", "ConfigDirectory", "/chosen");
    const QString existing = root.filePath("program");
    // A single argument that names an existing folder wins over the stored ConfigDirectory; two
    // arguments, even identical ones, or a missing folder fall back to the stored value.
    EXPECT_EQ(settleConfigDirectory(folders, {existing}), existing);
    EXPECT_EQ(settleConfigDirectory(folders, {existing, existing}), "/chosen");
    EXPECT_EQ(settleConfigDirectory(folders, {root.filePath("nowhere")}), "/chosen");
}

// The one argument is a folder (the configuration directory) or a file to open after the login,
// never both; a name that is neither an existing folder, an existing file nor a .Orvo name is
// left alone as before.
TEST_F(WorkingFoldersTest, CommandLineNamesAFolderOrAFileToOpen) {
    const WorkingFolders folders = prepareWorkingFolders(roots);
    copyTemplates(templates, folders.appDir, "1.0.0.0");
    const QString folder = root.filePath("program");
    writeText(root.filePath("Notiz.txt"), "text");
    ASSERT_TRUE(QDir(root.path()).mkdir("Kunden.Orvo"));
    // The path is relative to the current directory, names a file that does not exist and has its
    // extension in uppercase.
    const QString relative = QDir::current().relativeFilePath(root.filePath("Frau Huber.ORVO"));
    const struct {
        QStringList arguments;
        QString file;    // the file the editor opens, absolute
        bool isFolder;   // the argument is the configuration directory
    } cases[] = {
        {{folder}, {}, true},
        {{root.filePath("Kunden.Orvo")}, {}, true},                   // a folder, whatever its name
        {{root.filePath("Fehlt.Orvo")}, root.filePath("Fehlt.Orvo"), false},  // missing: Open tells
        {{relative}, root.filePath("Frau Huber.ORVO"), false},       // any case, made absolute
        {{root.filePath("Notiz.txt")}, root.filePath("Notiz.txt"), false},    // Open judges the content
        {{root.filePath("nowhere")}, {}, false},
        {{root.filePath("Fehlt.Orvo"), folder}, {}, false},
        {{}, {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileNamedOnCommandLine(c.arguments), c.file) << c.arguments.join(' ').toStdString();
        // settleConfigDirectory returns the first argument exactly when it takes that argument as
        // the folder, so the comparison tells which role the argument got; with no arguments
        // value(0) is empty.
        EXPECT_EQ(settleConfigDirectory(folders, c.arguments) == c.arguments.value(0), c.isFolder)
            << c.arguments.join(' ').toStdString();
    }
}

// Roots that do not exist yet are made with every parent; one that cannot be made or is not
// known is the problem that stops the start, named with the system's reason. The program
// directory is never a fallback.
TEST_F(WorkingFoldersTest, MissingRootsAreMadeAndAnUnusableOneIsNamed) {
    // Parents several levels deep are made as needed.
    const WorkingFolders deep = prepareWorkingFolders({root.filePath("x/data"), root.filePath("y/z/documents")});
    EXPECT_FALSE(deep.problem);
    EXPECT_TRUE(QFileInfo(deep.appDir).isDir());
    EXPECT_EQ(deep.defaultConfigDir, root.filePath("y/z/documents") + "/VASK/ORVO config/");
    EXPECT_TRUE(QFileInfo(deep.defaultConfigDir).isDir());

    writeText(root.filePath("plain-file"), "not a folder");
    // A data root below a plain file cannot be made. The problem names the application folder
    // without its trailing slash and gives the system's text for ENOTDIR.
    const WorkingFolders blocked = prepareWorkingFolders({root.filePath("plain-file/data"), roots.documentsRoot});
    ASSERT_TRUE(blocked.problem);
    EXPECT_EQ(blocked.problem->folder, root.filePath("plain-file/data") + "/VASK/ORVO Zuderaziri (DE)");
    EXPECT_EQ(blocked.problem->reason, QString::fromLocal8Bit(strerror(ENOTDIR)));

    // An empty documents root is not known, and the reason is string-table text 20647.
    const WorkingFolders unknown = prepareWorkingFolders({roots.dataRoot, QString()});
    ASSERT_TRUE(unknown.problem);
    EXPECT_EQ(unknown.problem->reason, lookupText(20647));
    // The program folder must still hold exactly the five files SetUp wrote.
    EXPECT_EQ(QDir(templates).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList({"Default.b", "DefaultZibImport.N", "OrvoDefault(Pflege).bin", "Values.i", "Values.ini"}))
        << "nothing was added to the program directory";

    {
        // A data root given as raw bytes ending in 0xE9 is not made. The problem names it with
        // that byte written out as \xE9 and gives string-table text 20651.
        const ScopedEnv env("ORVO_DATA_ROOT", QFile::encodeName(root.path()) + "/daten-\xE9");
        const WorkingFolders latin1 = prepareWorkingFolders(platformRoots());
        ASSERT_TRUE(latin1.problem) << "a look-alike folder must not be made";
        EXPECT_EQ(latin1.problem->folder, root.path() + "/daten-\\xE9");
        EXPECT_EQ(latin1.problem->reason, lookupText(20651));
    }

    // An empty result means the folder was made and a file could be written in it. The check below
    // shows that the trial file is gone, hidden files included.
    EXPECT_FALSE(prepareConfigDirectory(root.filePath("new/configs")));
    EXPECT_TRUE(QFileInfo(root.filePath("new/configs")).isDir());
    EXPECT_TRUE(QDir(root.filePath("new/configs")).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden))
        << "the write test leaves nothing behind";
#ifdef Q_OS_LINUX
    // /proc exists but takes no new file, so the write test fails with a reason.
    const auto readOnly = prepareConfigDirectory("/proc");  // exists, but takes no file, not even from root
    ASSERT_TRUE(readOnly);
    EXPECT_FALSE(readOnly->reason.isEmpty());
#endif
}

TEST_F(WorkingFoldersTest, FailedCopyLeavesTheTargetWhole) {
    writeText(root.filePath("target"), "previous");
    // copyFile returns false for a missing source and for a destination folder that does not
    // exist, and the target keeps its old content.
    EXPECT_FALSE(copyFile(root.filePath("no-such-source"), root.filePath("target")));
    EXPECT_FALSE(copyFile(templates + "Default.b", root.filePath("no/such/folder/x")));
    EXPECT_EQ(readText(root.filePath("target")), "previous");
    // A good copy then replaces the target's content.
    EXPECT_TRUE(copyFile(templates + "Default.b", root.filePath("target")));
    EXPECT_EQ(readText(root.filePath("target")), "OV-template");
}
