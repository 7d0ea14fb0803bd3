#pragma once
// The four area-tracking command slots (0xF004): the unit sends its area-tracking messages to the
// calls of the tracking sequence that use protocol 1, at most four of them. Built from the
// controls on every collect; never applied (the area-tracking controls hold the values).

#include <QString>
#include <QStringList>

#include "form/EditorContext.h"

namespace orvo {

class RecordSink;

namespace rules {

inline constexpr int kCommandSlots = 4;
inline constexpr int kCommandSlotWidth = 85;

// The telephone numbers of the calls that receive area-tracking messages, in the order of the
// tracking sequence (a call named twice counts twice); empty when no sequence 1..8 is chosen.
QStringList areaTrackingReceivers(const EditorContext& context);

// "?TRG_0_1_<radius>_<alarm-when code>_<centre point>_<interval>".
QString areaTrackingCommand(const EditorContext& context);

void collectCommandSlots(EditorContext& context, RecordSink& sink);

// Every control the slots are built from.
QStringList commandSlotInputs();

}  // namespace rules
}  // namespace orvo
