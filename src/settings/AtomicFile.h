#pragma once
// Every file the program writes goes through here: the new content replaces the file in one
// step, and a failed or interrupted write leaves the previous file whole.

#include <QByteArrayView>
#include <QString>

namespace orvo {

bool writeWholeFile(const QString& path, QByteArrayView content);

}  // namespace orvo
