/*
 * Tests how writeWholeFile handles file access: a file it replaces keeps its mode and, when run as
 * root, its owner and group, while a new file gets the process umask or owner-only access as
 * asked.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "settings/AtomicFile.h"

using namespace orvo;

namespace {

struct stat statusOf(const QString& path) {
    struct stat status {};
    // The result of stat is not checked; a failed call leaves the zeroed struct, which reads as
    // mode 0.
    stat(QFile::encodeName(path).constData(), &status);
    return status;
}

// 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
mode_t modeOf(const QString& path) { return statusOf(path).st_mode & 07777; }

// Sets the umask for one test.
class ScopedUmask {
public:
    // umask returns the previous mask, which the destructor puts back so later tests see the
    // original.
    explicit ScopedUmask(mode_t mask) : previous_(umask(mask)) {}
    ~ScopedUmask() { umask(previous_); }

private:
    mode_t previous_;
};

}  // namespace

// A configuration holds the SIM PIN and the GPRS password: replacing it must not open it up,
// nor hand it to whoever saved it.
TEST(AtomicFile, AReplacedFileKeepsItsModeAndOwner) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.Orvo");
    ASSERT_TRUE(writeWholeFile(path, "old"));
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0640), 0);
    // The access choice concerns only new files, so the existing file's 0640 must survive both.
    for (NewFileAccess access : {NewFileAccess::Umask, NewFileAccess::OwnerOnly}) {
        ASSERT_TRUE(writeWholeFile(path, "new", nullptr, access));
        EXPECT_EQ(modeOf(path), mode_t(0640));
    }
    // Giving the file to another user needs root, so the ownership half is skipped otherwise.
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes root";
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), 4321, 4322), 0);
    ASSERT_TRUE(writeWholeFile(path, "newer"));
    EXPECT_EQ(statusOf(path).st_uid, uid_t(4321));
    EXPECT_EQ(statusOf(path).st_gid, gid_t(4322));
}

TEST(AtomicFile, ANewFileGetsTheUmaskOrOwnerOnlyAccess) {
    QTemporaryDir dir;
    const struct {
        mode_t mask;
        NewFileAccess access;
        mode_t mode;
    } cases[] = {
        {022, NewFileAccess::Umask, 0644},
        {002, NewFileAccess::Umask, 0664},
        {022, NewFileAccess::OwnerOnly, 0600},
        {000, NewFileAccess::OwnerOnly, 0600},
    };
    // Each case writes a fresh numbered file, because an existing one would keep its mode; with
    // umask 022, Umask gives 0666 & ~022 = 0644, while OwnerOnly gives 0600 whatever the mask.
    int n = 0;
    for (const auto& c : cases) {
        const ScopedUmask scoped(c.mask);
        const QString path = dir.filePath(QString::number(n++));
        ASSERT_TRUE(writeWholeFile(path, "x", nullptr, c.access));
        EXPECT_EQ(modeOf(path), c.mode) << "umask " << c.mask;
    }
}
