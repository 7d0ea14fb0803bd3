#include "startup/CheckSec.h"

#include <QFile>
#include <future>
#include <system_error>
#include <vector>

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
    // Each argon2id check takes a noticeable moment: the candidates are checked at once, and the
    // order below decides between matches: the master passwords, then the highest matching slot.
    struct Candidate {
        int level;
        QByteArray hash;
    };
    std::vector<Candidate> candidates = {{4, masterHash4_.toLatin1()}, {5, masterHash5_.toLatin1()},
                                         {5, storedHash(path_, 5)},    {4, storedHash(path_, 4)},
                                         {2, storedHash(path_, 2)}};
    std::erase_if(candidates, [](const Candidate& candidate) { return candidate.hash.isEmpty(); });
    if (candidates.empty()) return 0;
    std::vector<std::future<bool>> others;
    for (size_t i = 1; i < candidates.size(); ++i) {
        const auto verify = [hash = candidates[i].hash, text] { return verifyPassword(hash, text); };
        try {
            others.push_back(std::async(std::launch::async, verify));
        } catch (const std::system_error&) {  // no thread to be had: checked here, in turn
            others.push_back(std::async(std::launch::deferred, verify));
        }
    }
    std::vector<bool> matches{verifyPassword(candidates.front().hash, text)};
    for (std::future<bool>& match : others) matches.push_back(match.get());
    for (size_t i = 0; i < candidates.size(); ++i)
        if (matches[i]) return candidates[i].level;
    return 0;
}

void CheckSec::setMasterHashes(const QString& level4Hash, const QString& level5Hash) {
    masterHash4_ = level4Hash;
    masterHash5_ = level5Hash;
}

}  // namespace orvo
