#pragma once
// The records of a configuration stream as a list the dump command prints.

#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>

#include "model/DeviceImage.h"

namespace orvo {
class ConfigBuffer;
}

namespace orvo::cli {

struct DumpedRecord {
    uint16_t id = 0;
    int index = 0;
    QByteArray data;
    std::optional<QString> value;  // nothing for ids of unknown kind
    QString name;                  // page and label in the editor; empty for ids it does not show
};

struct ConfigurationDump {
    std::optional<int> version;    // from the version record, if there is one
    QVector<DumpedRecord> records;
    DeviceImage image;             // every record copied into a zeroed image
    // Where the walk stopped early on a damaged record, or -1 when it reached the end.
    int damagedAt = -1;
};

// Walks the buffer's stream from its start.
ConfigurationDump dumpConfiguration(ConfigBuffer& buffer);

QString formatDumpText(const ConfigurationDump& dump);
QString formatDumpJson(const ConfigurationDump& dump);

}  // namespace orvo::cli
