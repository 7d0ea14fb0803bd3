#pragma once
// The icon of .Orvo configuration files in the file managers: a sheet with a folded corner that
// carries the program's icon, so the files are seen to belong to the programmer.

#include <QImage>

// The icon at `pixels` × `pixels`, transparent around the sheet.
QImage configFileIconImage(int pixels);
