#pragma once
// The protocol side of an emulated unit: answers each request payload with the reply
// payloads a unit sends, and keeps what a unit keeps (its parameter memory with the radio
// times in UTC, the display contrast, the clock, learning mode).

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QStringList>

#include "sim/UnitOptions.h"

namespace orvo::sim {

class UnitEngine {
public:
    UnitEngine(UnitOptions options, QByteArray memory);

    // The reply payloads, in order; empty when the unit answers nothing.
    QList<QByteArray> handle(QByteArrayView request);

    const QByteArray& memory() const { return memory_; }
    int contrast() const { return contrast_; }
    bool learning() const { return learning_; }
    QDateTime clock() const { return clock_; }  // as last set (UTC); invalid before
    int reboots() const { return reboots_; }
    const UnitOptions& options() const { return options_; }
    // Every request received, in order.
    const QList<QByteArray>& requests() const { return requests_; }
    // What happened to the unit beyond memory reads and writes, one line each, in order
    // ("clock set to ...", "reboot", ...), for the person running the emulator.
    const QStringList& events() const { return events_; }
    void noteEvent(const QString& event) { events_.append(event); }

private:
    QList<QByteArray> readBlock(uint8_t symbol) const;
    QByteArray writeSingle(uint8_t symbol, QByteArrayView data);
    QByteArray writeElement(uint8_t symbol, int index, QByteArrayView data);
    QByteArray setClock(QByteArrayView request);
    QList<QByteArray> learningRequest(QByteArrayView request);
    void resetToFactory();
    // Counts a block write; false when a fault says this one is acknowledged but not kept.
    bool keepWrite();

    UnitOptions options_;
    QByteArray memory_;
    int contrast_;
    bool learning_ = false;
    QDateTime clock_;
    int reboots_ = 0;
    int blockWrites_ = 0;
    QList<QByteArray> requests_;
    QStringList events_;
};

}  // namespace orvo::sim
