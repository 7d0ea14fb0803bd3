// Any bytes as the password file: reading its slots never leaves a record, and a hash stored
// in a record reads back as it was.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FuzzTarget.h"
#include "startup/CheckSec.h"
#include "startup/PasswordFile.h"

using namespace orvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int slot = passwordfile::kFirstSlot; slot < passwordfile::kFirstSlot + passwordfile::kSlotCount; ++slot) {
        const QByteArray record = bytes.mid(passwordfile::slotOffset(slot), passwordfile::kRecordSize);
        const QByteArray hash = passwordfile::hashOfRecord(record);
        fuzz::require(hash.size() <= passwordfile::kHashSize, "a hash fits its record");
        fuzz::require(hash.isEmpty() || hash.startsWith("$argon2id$"), "only argon2id hashes are taken");
    }
    // A hash string as the store writes it (at most 127 characters, no zero byte) reads back.
    const QByteArray hash = bytes.left(passwordfile::kHashSize - 1);
    const QByteArray record = passwordfile::recordOfHash(hash);
    fuzz::require(record.size() == passwordfile::kRecordSize, "a record has its size");
    if (hash.startsWith("$argon2id$") && !hash.contains('\0'))
        fuzz::require(passwordfile::hashOfRecord(record) == hash, "a stored hash reads back");

    // The store on a real file: every slot is judged without reading past the file. The file is
    // overwritten in place, in memory where the system has a memory file system: a safe save
    // (sync to disk, rename) or a disk's write-back per input would cost most of the run and is
    // not what is tested here.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/orvo-fuzz-XXXXXX")
                                                                        : QDir::tempPath() + QStringLiteral("/orvo-fuzz-XXXXXX"));
    static const QString path = dir.filePath(QStringLiteral("OrvoLng.tbl"));
    QFile file(path);
    // A file that cannot be written would leave the store untested on every input: stop instead.
    fuzz::require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
                  "the store's file is written");
    file.close();
    CheckSec store;
    store.open(path);
    for (int slot = CheckSec::kFirstSlot - 1; slot <= CheckSec::kLastSlot + 1; ++slot) store.isEmpty(slot);
    return 0;
}
