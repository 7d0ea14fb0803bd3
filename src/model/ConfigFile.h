#pragma once
// Configuration files: the record stream as it is, byte for byte.

#include <QString>
#include <cstdint>

namespace orvo {

class ConfigBuffer;

// Reads at most `capacity` bytes into `destination` (zeroed first once the file is open) and
// returns the number read; 0 when the file cannot be opened or read. A longer file yields its
// first `capacity` bytes.
int readFile(const QString& path, uint8_t* destination, int capacity);

// Replaces the file atomically: true only when all `length` bytes reached the disk. On any
// failure the previous file stays whole and `error` holds the system's reason.
bool writeFile(const QString& path, const uint8_t* source, int length, QString* error = nullptr);

// The buffer's stream, read in with its used length set (0 on failure), or written out.
int readConfigFile(const QString& path, ConfigBuffer& buffer);
// The bytes read are lines of text (an export, a table), not a record stream: every record's
// header holds a zero byte or another control byte, such text holds none.
bool readTextNotRecords(const ConfigBuffer& buffer);
bool writeConfigFile(const QString& path, const ConfigBuffer& buffer, QString* error = nullptr);

}  // namespace orvo
