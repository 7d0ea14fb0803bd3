#pragma once
// Where collect puts the records it builds, and the values it could not encode.

#include <QByteArrayView>
#include <QString>
#include <QByteArray>
#include <cstdint>
#include <map>
#include <vector>

#include "form/SpareBits.h"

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

    // Appends one record; index 0 for a single value, 1..n for element n. A record named by
    // keepStored() is appended with its stored bytes instead.
    void append(uint16_t id, uint8_t index, QByteArrayView data);
    void fail(uint16_t id, const QString& control, const QString& reason);

    // For the parameter collected next: the elements (index -> stored bytes) written as stored.
    void keepStored(uint16_t id, std::map<int, QByteArray> elements);
    // For the parameter collected next: the bits of its elements (index -> spare bits) that no
    // control stands for, put back into the records its rule appends. Id 0 ends it.
    void putBackSpareBits(uint16_t id, std::map<int, SpareBits> elements);
    // Appends the kept elements that the parameter's rule did not append (a value it refused).
    void appendKeptLeft();
    // Forgets the failures about values since the first `count`, when the parameter is written
    // as stored; a full stream stays a failure.
    void forgetValueFailuresAfter(size_t count);

    bool failed() const { return !failures_.empty(); }
    const std::vector<EncodingFailure>& failures() const { return failures_; }

private:
    ConfigBuffer& buffer_;
    std::vector<EncodingFailure> failures_;
    uint16_t keptId_ = 0;
    std::map<int, QByteArray> kept_;
    uint16_t spareId_ = 0;
    std::map<int, SpareBits> spare_;
};

}  // namespace orvo
