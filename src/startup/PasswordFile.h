#pragma once
// The layout of OrvoLng.tbl: a header that makes it look like a language table, then one
// fixed-size record per password slot holding an argon2id hash string and a CRC-8 check byte.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace orvo::passwordfile {

constexpr int kHeaderSize = 32;
constexpr int kHashSize = 128;               // crypto_pwhash_STRBYTES, zero-padded
constexpr int kRecordSize = kHashSize + 1;   // hash string, check byte
constexpr int kFirstSlot = 2;
constexpr int kSlotCount = 4;                // slots 2..5
constexpr int kFileSize = kHeaderSize + kSlotCount * kRecordSize;

// CRC-8, polynomial 0xA6, most significant bit first, initial value 0.
uint8_t crc8(const QByteArray& bytes);

// A new file: the header and empty (zeroed) slot records.
QByteArray emptyFile();
int slotOffset(int slot);

// The hash string of a slot record, or empty when the record is damaged or unused.
QByteArray hashOfRecord(const QByteArray& record);
QByteArray recordOfHash(const QByteArray& hash);

// Hashes a password (its UTF-8 bytes) with a fresh salt; empty on failure.
QByteArray hashPassword(const QString& password);
bool verifyPassword(const QByteArray& hash, const QString& password);

}  // namespace orvo::passwordfile
