#include "form/RecordSink.h"

#include "model/ConfigBuffer.h"

namespace orvo {

void RecordSink::append(uint16_t id, uint8_t index, QByteArrayView data) {
    // A complete configuration is far below the stream's capacity; should a record ever be
    // refused, the configuration is incomplete and must not be saved or written as it is.
    if (!buffer_.appendRecord(data, id, index))
        fail(id, QString(), QStringLiteral("the configuration stream is full"));
}

void RecordSink::fail(uint16_t id, const QString& control, const QString& reason) {
    failures_.push_back({id, control, reason});
}

}  // namespace orvo
