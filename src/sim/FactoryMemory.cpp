#include "sim/FactoryMemory.h"

#include <QtEndian>

#include "model/ParameterTable.h"

namespace orvo::sim {
namespace {

class MemoryBuilder {
public:
    MemoryBuilder() : memory_(kImageSize, '\0') {}

    void bytes(uint16_t id, int index, QByteArray value) {
        ParamRow row;
        if (!getRow(id, row)) return;
        const int offset = elementOffset(row, index);
        if (offset < 0) return;
        value = value.left(row.elementSize);
        memory_.replace(offset, value.size(), value);
    }
    void byte(uint16_t id, int index, int value) { bytes(id, index, QByteArray(1, char(value))); }
    void word(uint16_t id, int index, int value) {
        QByteArray field(2, '\0');
        qToLittleEndian(uint16_t(value), field.data());
        bytes(id, index, field);
    }
    void text(uint16_t id, int index, const char* value) { bytes(id, index, QByteArray(value)); }

    // A block element addressed as the transfer does (offset + index * element size).
    void blockElement(uint16_t id, int index, const QByteArray& value) {
        ParamRow row;
        if (!getRow(id, row) || index >= row.count) return;
        memory_.replace(row.offset + index * row.elementSize, value.size(), value.left(row.elementSize));
    }

    QByteArray memory() const { return memory_; }

private:
    QByteArray memory_;
};

void radioPositions(MemoryBuilder& b) {
    b.word(0x0101, 0, 0x1A2B);
    b.byte(0x0102, 0, 1);
    b.word(0x0104, 0, 1380);  // "off" at 23:00 UTC
    b.word(0x0103, 0, 300);   // "on" at 05:00 UTC
    b.byte(0x0105, 0, 24);
    b.word(0x0101, 1, 0x3C4D);
    b.byte(0x0102, 1, 2);
    b.word(0x0104, 1, 15);
    b.word(0x0103, 1, 1425);
}

void sequencesAndCalls(MemoryBuilder& b) {
    for (int group = 0; group < 12; ++group) b.byte(0x0201, group, group < 9 ? 1 : 2);
    b.bytes(0x0202, 0, QByteArray("\x01\x02", 2));
    b.bytes(0x0202, 1, QByteArray("\x02\x01", 2));
    b.byte(0x0203, 0, 2);
    b.word(0x0204, 0, 0x0FFF);
    b.text(0x0301, 0, "+41791234567");
    b.text(0x0302, 0, "Zentrale");
    b.byte(0x0303, 0, 1);
    b.byte(0x0304, 0, 3);
    b.byte(0x0305, 0, 1);
    b.text(0x0301, 1, "0442345678");
    b.text(0x0302, 1, "Nachbarin");
    b.byte(0x0303, 1, 2);
    b.byte(0x0304, 1, 2);
}

void incomingAndGeneral(MemoryBuilder& b) {
    b.byte(0x0401, 0, 1);
    b.byte(0x0403, 0, 1);
    b.text(0x0404, 0, "+41441234567");
    b.byte(0x0405, 0, 0x05);
    b.text(0x0406, 0, "+41794999000");
    b.text(0x0501, 0, "1234");
    b.text(0x0502, 0, "ORVO Demo");
    b.byte(0x0503, 0, 5);
    b.word(0x0504, 0, 60);
    b.byte(0x0505, 0, 0x12);
    b.byte(0x0506, 0, 0x34);
    b.word(0x050D, 0, 1440);
    b.word(0x050E, 0, 10080);
    b.byte(0x050F, 0, 10);
    b.word(0x0510, 0, 60);
    b.byte(0x0511, 0, 30);
    b.byte(0x0512, 0, 1);
    b.byte(0x0513, 0, 20);
    b.byte(0x0515, 0, 1);
    b.byte(0x0516, 0, 6);
    b.byte(0x0517, 0, 7);
}

void gprsAndManDown(MemoryBuilder& b) {
    b.byte(0x0601, 0, 1);
    b.text(0x0602, 0, "ORVO-0001");
    b.text(0x0603, 0, "gprs.swisscom.ch");
    b.word(0x0604, 0, 5000);
    b.text(0x0611, 0, "alarm.example.net");
    b.bytes(0x0605, 0, QByteArray("\x14\x01\xA8\xC0", 4));  // 192.168.1.20
    b.bytes(0x0606, 0, QByteArray("\x08\x08\x08\x08", 4));
    b.bytes(0x0607, 0, QByteArray("\x04\x04\x08\x08", 4));
    b.text(0x0608, 0, "orvo");
    b.text(0x0609, 0, "secret");
    b.text(0x060A, 0, "+41798000111");
    b.byte(0x060B, 0, 1);
    b.bytes(0x060C, 0, QByteArray("\x2C\x01\x00\x00", 4));  // 300 s
    b.byte(0x060D, 0, 1);
    b.word(0x060E, 0, 30);
    b.word(0x060F, 0, 180);
    b.byte(0x0610, 0, 1);
    b.byte(0x0701, 0, 1);
    b.byte(0x0702, 0, 2);
    b.word(0x0703, 0, 30);
    b.word(0x0704, 0, 15);
    b.word(0x0705, 0, 200);
    b.byte(0x0706, 0, 45);
    b.byte(0x0631, 0, 1);
}

void areaTracking(MemoryBuilder& b) {
    QByteArray slot(85, '\0');
    slot[0] = 1;
    slot.replace(1, 12, "+41791234567");
    const QByteArray command("?TRG_0_1_500_1_47.12345678_8.1234567891_60");
    slot.replace(25, command.size(), command);
    b.blockElement(0xF004, 0, slot);
}

}  // namespace

QByteArray factoryMemory() {
    MemoryBuilder builder;
    radioPositions(builder);
    sequencesAndCalls(builder);
    incomingAndGeneral(builder);
    gprsAndManDown(builder);
    areaTracking(builder);
    return builder.memory();
}

}  // namespace orvo::sim
