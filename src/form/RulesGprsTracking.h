#pragma once
// The GPRS and area-tracking parameters with rules of their own: the server address kept twice
// (as text and as an IP address) and the centre point, stored in its normalised form.

#include <QByteArrayView>

#include "form/EditorContext.h"

namespace orvo {

class RecordSink;

namespace rules {

// 0x0605: fills the server address box only when the text form (0x0611) left it empty.
void applyServerIpAddress(EditorContext& context, int element, QByteArrayView data);
void collectServerIpAddress(EditorContext& context, RecordSink& sink);

// 0x0622: collect puts the normalised text back into the box; a centre point that does not
// normalise is not stored and fails the collect.
void applyCentrePoint(EditorContext& context, int element, QByteArrayView data);
void collectCentrePoint(EditorContext& context, RecordSink& sink);

}  // namespace rules
}  // namespace orvo
