#pragma once
// The parameters of the incoming call and parameters pages that need more than one control or a
// remembered value: the white-list options, the protocol header letters, the passive alarm interval.

#include <QByteArrayView>

#include "form/EditorContext.h"

namespace orvo {

class RecordSink;

namespace rules {

// 0x0405: bit 0 "Loc", bit 1 "Track", bits 2 and up the code of the entry's incoming-call action.
void applyWhiteListOptions(EditorContext& context, int element, QByteArrayView data);
void collectWhiteListOptions(EditorContext& context, RecordSink& sink);

// 0x0505 and 0x0506: remembered on apply; "Q", "E" with MPTP translation on, "?", "!" without.
void applyHeaderLetter1(EditorContext& context, int element, QByteArrayView data);
void applyHeaderLetter2(EditorContext& context, int element, QByteArrayView data);
void collectHeaderLetter1(EditorContext& context, RecordSink& sink);
void collectHeaderLetter2(EditorContext& context, RecordSink& sink);

// 0x050D: minutes, shown in hours when whole.
void applyPassiveAlarmInterval(EditorContext& context, int element, QByteArrayView data);
void collectPassiveAlarmInterval(EditorContext& context, RecordSink& sink);

}  // namespace rules
}  // namespace orvo
