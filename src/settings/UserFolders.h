#pragma once
// Where the program keeps its files for this user, by the rules the desktop program settles
// them at start-up: the application directory under the data folder, the proposed
// configuration folder under the documents folder, and [Setup] ConfigDirectory of the value
// lists, which wins over the proposed one. The command line finds the same folders this way.

#include <QString>

namespace orvo {

inline constexpr char kAppSubFolder[] = "VASK/ORVO Zuderaziri (DE)";
inline constexpr char kConfigSubFolder[] = "VASK/ORVO config";

// The per-user data and documents folders; ORVO_DATA_ROOT and ORVO_DOCUMENTS_ROOT override them
// (tests, portable set-ups). Nothing is created.
QString userDataRoot();
QString userDocumentsRoot();

// [Setup] ConfigDirectory of the value lists at `valuesIniPath` (without a trailing separator),
// or `proposed` when it names none.
QString chosenConfigDirectory(const QString& valuesIniPath, const QString& proposed);

}  // namespace orvo
