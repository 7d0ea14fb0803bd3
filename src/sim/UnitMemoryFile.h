#pragma once
// Filling an emulated unit's memory from files and keeping it: a raw image is the unit's own
// memory (radio times in UTC); a configuration file holds local times, which are shifted as
// a write to the unit would shift them.

#include <QByteArray>
#include <QString>

namespace orvo::sim {

// The 1700 bytes of a raw memory image; false with `error` set otherwise.
bool loadRawMemory(const QString& path, QByteArray& memory, QString& error);
// The unit memory a configuration file gives: each record copied into place, the radio
// times moved to UTC with `biasMinutes`.
bool loadConfigurationMemory(const QString& path, int biasMinutes, QByteArray& memory, QString& error);
// Writes the memory atomically.
bool saveMemory(const QString& path, const QByteArray& memory, QString& error);

}  // namespace orvo::sim
