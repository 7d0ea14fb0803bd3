#include "startup/CheckSec.h"

#include <QFile>

#include "settings/AtomicFile.h"
#include "startup/PasswordFile.h"

namespace orvo {

namespace {

using namespace passwordfile;

bool validSlot(int slot) { return slot >= CheckSec::kFirstSlot && slot <= CheckSec::kLastSlot; }

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.read(kFileSize + 1);
}

QByteArray storedHash(const QString& path, int slot) {
    if (!validSlot(slot)) return {};
    const QByteArray file = readWholeFile(path);
    if (file.size() != kFileSize) return {};
    return hashOfRecord(file.mid(slotOffset(slot), kRecordSize));
}

}  // namespace

bool CheckSec::isEmpty(int slot) const { return storedHash(path_, slot).isEmpty(); }

bool CheckSec::writePassword(const QString& text, int slot) {
    if (!validSlot(slot)) return false;
    const QByteArray hash = hashPassword(text);
    if (hash.isEmpty()) return false;
    QByteArray file = readWholeFile(path_);
    // A missing file, or one of a foreign layout, starts afresh; the other slots of a foreign
    // layout could not be read anyway.
    if (file.size() != kFileSize) file = emptyFile();
    file.replace(slotOffset(slot), kRecordSize, recordOfHash(hash));
    // The hashes are for this user alone; a file someone made shared keeps its access.
    return writeWholeFile(path_, file, nullptr, NewFileAccess::OwnerOnly);
}

bool CheckSec::slotMatches(const QString& text, int slot) const {
    return verifyPassword(storedHash(path_, slot), text);
}

bool CheckSec::isUsedElsewhere(const QString& text, int slot) const {
    if (slot != 2 && slot != 3 && slot != 5) return false;
    for (int other : {2, 3, 5}) {
        if (other != slot && slotMatches(text, other)) return true;
    }
    return false;
}

int CheckSec::check(const QString& text) const {
    if (verifyPassword(masterHash4_.toLatin1(), text)) return 4;
    if (verifyPassword(masterHash5_.toLatin1(), text)) return 5;
    // The highest matching slot wins; checking from the top stops at the first match.
    for (int slot : {5, 4, 2}) {
        if (slotMatches(text, slot)) return slot;
    }
    return 0;
}

void CheckSec::setMasterHashes(const QString& level4Hash, const QString& level5Hash) {
    masterHash4_ = level4Hash;
    masterHash5_ = level5Hash;
}

}  // namespace orvo
