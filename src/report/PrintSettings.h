#pragma once
// The report's layout settings from section [Print] of the value lists file.

#include <QString>

namespace orvo {

class SettingsFile;

struct PrintSettings {
    QString logoName;  // logo file name beside the program; empty when not set
    int logoPosX = 20;  // millimetres
    int logoPosY = 15;
    int logoSizeX = 22;
    int logoSizeY = 22;
    int headerCenterX = 105;  // -1: the title starts at headerX instead
    int headerX = -1;
    int headerY = 23;
    int headerTextSize = 18;  // points
};

// A number counts only when its value is a whole number other than -1; anything else (a missing
// key, an empty value, text, -1) keeps the default. HeaderPosX, when it counts, puts the title
// at that x instead of centring it.
PrintSettings readPrintSettings(const SettingsFile& values);

}  // namespace orvo
