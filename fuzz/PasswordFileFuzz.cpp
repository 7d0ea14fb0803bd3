// Any bytes as the password file: reading its slots never leaves a record, and a hash stored
// in a record reads back as it was.

#include <QByteArray>
#include <QTemporaryDir>

#include "FuzzTarget.h"
#include "settings/AtomicFile.h"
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

    // The store on a real file: every slot is judged without reading past the file.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OrvoLng.tbl"));
    if (!writeWholeFile(path, bytes)) return 0;
    CheckSec store;
    store.open(path);
    for (int slot = CheckSec::kFirstSlot - 1; slot <= CheckSec::kLastSlot + 1; ++slot) store.isEmpty(slot);
    return 0;
}
