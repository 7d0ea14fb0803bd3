#include "startup/PasswordFile.h"

#include <sodium.h>

#include <array>

namespace orvo::passwordfile {

namespace {

constexpr char kHeader[] = "Language Table\r\n";

const std::array<uint8_t, 256>& crcTable() {
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        for (int i = 0; i < 256; ++i) {
            uint8_t c = uint8_t(i);
            for (int bit = 0; bit < 8; ++bit) c = (c & 0x80) ? uint8_t((c << 1) ^ 0xA6) : uint8_t(c << 1);
            t[i] = c;
        }
        return t;
    }();
    return table;
}

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

uint8_t crc8(const QByteArray& bytes) {
    uint8_t c = 0;
    for (char byte : bytes) c = crcTable()[c ^ uint8_t(byte)];
    return c;
}

QByteArray emptyFile() {
    QByteArray file(kFileSize, '\0');
    file.replace(0, int(sizeof kHeader) - 1, kHeader);
    return file;
}

int slotOffset(int slot) { return kHeaderSize + (slot - kFirstSlot) * kRecordSize; }

QByteArray hashOfRecord(const QByteArray& record) {
    if (record.size() != kRecordSize) return {};
    const QByteArray field = record.left(kHashSize);
    if (uint8_t(record[kHashSize]) != crc8(field)) return {};
    const QByteArray hash = field.left(field.indexOf('\0'));
    return hash.startsWith(crypto_pwhash_STRPREFIX) ? hash : QByteArray();
}

QByteArray recordOfHash(const QByteArray& hash) {
    QByteArray field = hash.left(kHashSize - 1);
    field.append(QByteArray(kHashSize - field.size(), '\0'));
    return field + char(crc8(field));
}

QByteArray hashPassword(const QString& password) {
    if (!sodiumReady()) return {};
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return {};
    }
    return QByteArray(out);
}

bool verifyPassword(const QByteArray& hash, const QString& password) {
    if (!sodiumReady() || hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), quint64(bytes.size())) == 0;
}

}  // namespace orvo::passwordfile
