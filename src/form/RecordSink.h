#pragma once
// Where collect puts the records it builds, and the values it could not encode.

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <vector>

namespace orvo {

class ConfigBuffer;

// A value that collect could not store: the parameter, the control that holds the value, and why.
struct EncodingFailure {
    uint16_t parameterId = 0;
    QString control;
    QString reason;
};

class RecordSink {
public:
    explicit RecordSink(ConfigBuffer& buffer) : buffer_(buffer) {}

    // Appends one record; index 0 for a single value, 1..n for element n.
    void append(uint16_t id, uint8_t index, QByteArrayView data);
    void fail(uint16_t id, const QString& control, const QString& reason);

    bool failed() const { return !failures_.empty(); }
    const std::vector<EncodingFailure>& failures() const { return failures_; }

private:
    ConfigBuffer& buffer_;
    std::vector<EncodingFailure> failures_;
};

}  // namespace orvo
