#pragma once
// The read of the whole unit before a write (the backup's read) and the questions before the
// write, answered from that read where it holds the answer: the unit's PIN and whether it
// knows the server text and the area-tracking slots. What the read cannot tell is asked on
// the link, which the caller holds open over all of it.

#include <QList>
#include <cstdint>

#include "device/DeviceLink.h"
#include "device/TransferControl.h"
#include "form/WritePreChecks.h"
#include "model/ConfigBuffer.h"

namespace orvo {

struct UnitReading {
    int result = 1;        // ReadAll's: 0, 1 (no link) or 4 (incomplete)
    ConfigBuffer buffer;   // the image as the unit gave it
    QList<uint8_t> lacking;  // the blocks the unit said it lacks
    bool complete() const { return result == 0; }
};

// ReadAll into `reading`, noting the blocks the unit lacks.
void readUnitBeforeWrite(DeviceLink& link, UnitReading& reading, const TransferControl& control = {});

// The questions asked straight on the link, one exchange each.
class LinkQuestions : public UnitQuestions {
public:
    explicit LinkQuestions(DeviceLink& link) : link_(link) {}
    bool supportsServerText() override;
    bool supportsManDown() override;
    bool supportsAreaTracking() override;
    bool readPin(QString& pin) override;

private:
    DeviceLink& link_;
};

// From a complete reading where it tells, otherwise from `unit`.
class AnswersFromReading : public UnitQuestions {
public:
    AnswersFromReading(const UnitReading& reading, UnitQuestions& unit) : reading_(reading), unit_(unit) {}
    bool supportsServerText() override;
    bool supportsManDown() override { return unit_.supportsManDown(); }
    bool supportsAreaTracking() override;
    bool readPin(QString& pin) override;

private:
    const UnitReading& reading_;
    UnitQuestions& unit_;
};

}  // namespace orvo
