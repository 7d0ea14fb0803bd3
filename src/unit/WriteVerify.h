#pragma once
// Verify after write: once the unit has acknowledged a whole configuration, every block that
// was written is read back and compared, byte for byte, with what was sent (the radio times as
// the unit keeps them, in UTC). An acknowledged block that the unit did not keep is a failed
// write, named by its fields.

#include <QList>
#include <QStringList>

#include "device/DeviceLink.h"
#include "device/TransferControl.h"
#include "form/RecordNames.h"
#include "device/LinkResult.h"

namespace orvo {

class ConfigBuffer;

struct VerifyOutcome {
    // 0 the unit holds what was sent; 1 no link; 4 the read-back did not complete (a reply or
    // an element was lost, also when asked again, or it was cancelled); 5 bytes that came back
    // differ from what was sent (whether or not the rest came back).
    LinkResult result = kLinkOk;
    // The records that differ, in the order of the transfer, each once.
    QList<RecordKey> differences;

    // Each difference named as the editor names its field ("Ruftypen: Telefonnummer C").
    QStringList differenceNames() const;
};

// Reads back the blocks that WriteAll(buffer, pinWritten) wrote: the PIN only when it was
// written, the server address as text or as IP address as the unit supports, and none of the
// blocks the unit lacks. Opens and closes the link itself.
VerifyOutcome VerifyWrite(DeviceLink& link, const ConfigBuffer& buffer, bool pinWritten,
                          const TransferControl& control = {});

}  // namespace orvo
