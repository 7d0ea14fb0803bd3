#pragma once
// Text fields are stored in Windows-1252 on every platform, so a file made anywhere reads the
// same everywhere. One character gives one byte and one byte one character, both ways.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orvo {

// Each UTF-16 unit becomes one byte; a character that Windows-1252 cannot hold becomes '?'.
QByteArray toAnsi(const QString& text);
// Each byte becomes one character. The five bytes Windows-1252 leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters of the same number, so every byte survives
// a decode and encode unchanged.
QString fromAnsi(QByteArrayView bytes);

}  // namespace orvo
