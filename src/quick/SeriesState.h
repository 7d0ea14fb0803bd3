#pragma once
// Where a series of units written from one file stands: the units written so far, the last
// unit and its result, and what the window waits for.

#include <QString>
#include <QStringList>

namespace orvo {

struct SeriesState {
    enum class Phase {
        Off,             // no series
        WaitForRemoval,  // the unit just written (or refused) is still attached
        WaitForUnit,     // no unit attached; the next one is awaited
    };
    // What a unit that appeared is to this series.
    enum class Arrival {
        SameUnit,  // the unit handled last (back after its reboot, or plugged in again)
        Repeated,  // written earlier in this series
        New,
    };

    Phase phase = Phase::Off;
    int written = 0;
    QString lastSerial;
    QString lastResult;
    QStringList serials;  // every serial number written in this series

    bool running() const { return phase != Phase::Off; }
    Arrival classify(const QString& serial) const {
        if (!lastSerial.isEmpty() && serial == lastSerial) return Arrival::SameUnit;
        return serials.contains(serial) ? Arrival::Repeated : Arrival::New;
    }
    // A unit that was tried: counted when its write succeeded.
    void unitTried(const QString& serial, const QString& result, bool writtenWhole) {
        lastSerial = serial;
        lastResult = result;
        if (!writtenWhole) return;
        ++written;
        if (!serials.contains(serial)) serials << serial;
    }
};

}  // namespace orvo
