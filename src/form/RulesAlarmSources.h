#pragma once
// The parameters of the alarm sources and sequences pages that need more than one control:
// the radio test of the eight positions and the alarm type activation bits.

#include <QByteArrayView>

#include "form/EditorContext.h"

namespace orvo {

class RecordSink;

namespace rules {

// 0x0105: the radio test interval of one position, and whether its box is checked.
void applyRadioTest(EditorContext& context, int element, QByteArrayView data);
void collectRadioTest(EditorContext& context, RecordSink& sink);

// 0x0204: one bit per alarm type activation box.
void applyActivationBits(EditorContext& context, int element, QByteArrayView data);
void collectActivationBits(EditorContext& context, RecordSink& sink);

}  // namespace rules
}  // namespace orvo
