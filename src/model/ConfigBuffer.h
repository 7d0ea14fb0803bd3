#pragma once
// One configuration: the record stream (the content of a configuration file) and the same
// configuration laid out as the unit's memory.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>

#include "model/DeviceImage.h"

namespace orvo {

// Where the editor's configuration came from.
enum class FileState : int32_t { New = 0, FromFile = 1, SavedAs = 2, ReadFromUnit = 3 };

class ConfigBuffer {
public:
    static constexpr int kCapacity = 4096;
    // Id, index and up to 255 data bytes: the largest record a walker hands on.
    static constexpr int kMaxRecordBytes = 258;
    static constexpr int kForeignAreaSize = 512;

    // Fills the stream with 0xFF filler behind the magic "OV"; no records.
    void reset();
    bool appendValue(QByteArrayView data, uint16_t id) { return appendRecord(data, id, 0); }
    // Appends one record (index 0 = single value, 1..n = element n) and copies its data into
    // the device image. False, with nothing changed, when the stream has no room.
    bool appendRecord(QByteArrayView data, uint16_t id, uint8_t index);

    void rewind();
    // Copies the next record's id, index and data into `out` and returns its length, or 0 at
    // the end of the stream. A record too short to hold its id and index, one that passes the
    // used length or one that exceeds kMaxRecordBytes ends the walk: only damaged files have them.
    int nextRecord(QByteArray& out);

    // True when the last walk ended on a damaged record rather than at the end of the stream
    // or on a zero record length.
    bool walkHitDamage() const { return walkHitDamage_; }
    // Offset of the record the walk is at (the damaged one, when it hit damage).
    int cursor() const { return cursor_; }
    int usedLength() const { return usedLength_; }
    // Clamped to the capacity.
    void setUsedLength(int length);
    static constexpr int capacity() { return kCapacity; }
    int recordCount() const { return recordCount_; }
    uint8_t* streamBytes() { return stream_.data(); }
    const uint8_t* streamBytes() const { return stream_.data(); }
    // The valid part of the stream, magic included.
    QByteArray stream() const;

    DeviceImage& image() { return image_; }
    const DeviceImage& image() const { return image_; }

    QString fileName;
    FileState fileState = FileState::New;
    // The serial number of the unit the configuration was read from; empty once New, Open or
    // an import replaced it.
    QString unitSerial;
    std::array<uint8_t, kForeignAreaSize> foreignArea{};

private:
    void writeWord(int at, uint16_t value);
    uint16_t readWord(int at) const;

    std::array<uint8_t, kCapacity> stream_{};
    int cursor_ = 0;
    int usedLength_ = 0;
    int recordCount_ = 0;
    bool walkHitDamage_ = false;
    DeviceImage image_;
};

}  // namespace orvo
