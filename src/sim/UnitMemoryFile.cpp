#include "sim/UnitMemoryFile.h"

#include <QFile>
#include <QtEndian>

#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"
#include "model/ParameterTable.h"
#include "codec/ZoneShift.h"

namespace orvo::sim {
namespace {

constexpr int kRecordHead = 3;  // id and index in front of a record's data
constexpr int kRadioTimeOffsets[] = {3, 5};
constexpr int kRadioPositions = 8;
constexpr int kRadioPositionSize = 8;

}  // namespace

bool loadRawMemory(const QString& path, QByteArray& memory, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read the memory image %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.read(kImageSize + 1);
    if (bytes.size() != kImageSize) {
        error = QStringLiteral("%1 is not a memory image: it has %2 bytes, an image has %3")
                    .arg(path)
                    .arg(bytes.size())
                    .arg(kImageSize);
        return false;
    }
    memory = bytes;
    return true;
}

bool loadConfigurationMemory(const QString& path, int biasMinutes, QByteArray& memory, QString& error) {
    ConfigBuffer file;
    file.reset();
    if (readConfigFile(path, file) <= 0) {
        error = QStringLiteral("cannot read the configuration file %1").arg(path);
        return false;
    }
    ConfigBuffer built;
    built.reset();
    file.rewind();
    QByteArray record;
    int records = 0;
    while (file.nextRecord(record) > 0) {
        const uint16_t id = qFromLittleEndian<uint16_t>(record.constData());
        built.appendRecord(QByteArrayView(record).sliced(kRecordHead), id, uint8_t(record[2]));
        ++records;
    }
    if (records == 0) {
        error = QStringLiteral("%1 holds no configuration records").arg(path);
        return false;
    }
    memory = built.image().bytes();
    for (int k = 0; k < kRadioPositions; ++k) {
        for (int at : kRadioTimeOffsets) {
            char* time = memory.data() + k * kRadioPositionSize + at;
            qToLittleEndian(codec::zoneShift(qFromLittleEndian<uint16_t>(time), codec::ZoneDirection::ToUnit,
                                             biasMinutes),
                            time);
        }
    }
    return true;
}

bool saveMemory(const QString& path, const QByteArray& memory, QString& error) {
    if (writeFile(path, reinterpret_cast<const uint8_t*>(memory.constData()), int(memory.size()))) return true;
    error = QStringLiteral("cannot write the memory image %1").arg(path);
    return false;
}

}  // namespace orvo::sim
