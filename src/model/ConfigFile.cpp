#include "model/ConfigFile.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "settings/AtomicFile.h"
#include "model/ConfigBuffer.h"

namespace orvo {

int readFile(const QString& path, uint8_t* destination, int capacity) {
    if (capacity <= 0 || !QFileInfo(path).isFile()) return 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    std::memset(destination, 0, size_t(capacity));
    const qint64 count = file.read(reinterpret_cast<char*>(destination), capacity);
    return count < 0 ? 0 : int(count);
}

bool writeFile(const QString& path, const uint8_t* source, int length, QString* error) {
    if (length < 0) return false;
    return writeWholeFile(path, QByteArrayView(source, length), error);
}

int readConfigFile(const QString& path, ConfigBuffer& buffer) {
    const int count = readFile(path, buffer.streamBytes(), ConfigBuffer::capacity());
    buffer.setUsedLength(count);
    return count;
}

bool readTextNotRecords(const ConfigBuffer& buffer) {
    const uint8_t* bytes = buffer.streamBytes();
    const int length = buffer.usedLength();
    bool lineBreak = false;
    for (int i = 0; i < length; ++i) {
        const uint8_t byte = bytes[i];
        if (byte == '\n') lineBreak = true;
        else if (byte < 0x20 && byte != '\t' && byte != '\r') return false;
    }
    return lineBreak;
}

bool writeConfigFile(const QString& path, const ConfigBuffer& buffer, QString* error) {
    return writeFile(path, buffer.streamBytes(), buffer.usedLength(), error);
}

}  // namespace orvo
