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
#include "device/LinkResult.h"

namespace orvo {

struct UnitReading {
    LinkResult result = kNoLink;  // ReadAll's: kLinkOk, kNoLink or kReadIncomplete
    ConfigBuffer buffer;   // the image as the unit gave it
    QList<uint8_t> lacking;  // the blocks the unit said it lacks
    bool complete() const { return result == 0; }
};

// ReadAll into `reading`, noting the blocks the unit lacks.
void readUnitBeforeWrite(DeviceLink& link, UnitReading& reading, const TransferControl& control = {});

// A question before a write as the unit answered it. A question the unit left without any
// answer (asked twice) is Unanswered, never a No: nothing is known about the unit then.
enum class UnitAnswer { Yes, No, Unanswered };

// Each asks on the link (held or opened for it). Without a unit on a link that is not held
// they answer as the editor does without one: server text and area tracking Yes, man down
// and the PIN No.
UnitAnswer askServerText(DeviceLink& link);
UnitAnswer askManDown(DeviceLink& link);
UnitAnswer askAreaTracking(DeviceLink& link);
// Yes with the unit's PIN; No when the unit answered without one.
UnitAnswer askPin(DeviceLink& link, QString& pin);

// The answer to the UnitQuestions interface: an unanswered question raises no question of its
// own (it reads as the answer that asks nothing) and is remembered in `unanswered`.
bool supportedOrUnanswered(UnitAnswer answer, bool& unanswered);

// The questions asked straight on the link, one exchange each.
class LinkQuestions : public UnitQuestions {
public:
    explicit LinkQuestions(DeviceLink& link) : link_(link) {}
    bool supportsServerText() override;
    bool supportsManDown() override;
    bool supportsAreaTracking() override;
    bool readPin(QString& pin) override;
    bool unanswered() const override { return unanswered_; }

private:
    DeviceLink& link_;
    bool unanswered_ = false;
};

// From a complete reading where it tells, otherwise from `unit`.
class AnswersFromReading : public UnitQuestions {
public:
    AnswersFromReading(const UnitReading& reading, UnitQuestions& unit) : reading_(reading), unit_(unit) {}
    bool supportsServerText() override;
    bool supportsManDown() override { return unit_.supportsManDown(); }
    bool supportsAreaTracking() override;
    bool readPin(QString& pin) override;
    bool unanswered() const override { return unit_.unanswered(); }

private:
    const UnitReading& reading_;
    UnitQuestions& unit_;
};

}  // namespace orvo
