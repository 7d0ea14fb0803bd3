#include "settings/AtomicFile.h"

#include <QSaveFile>

namespace orvo {

bool writeWholeFile(const QString& path, QByteArrayView content) {
    QSaveFile file(path);
    // Unbuffered, so a short write (disk full, size limit) shows in write()'s result instead of
    // being lost in a buffered flush at commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(content.data(), content.size()) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace orvo
