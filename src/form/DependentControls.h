#pragma once
// The rules by which one control of the editor enables, disables or sets others: the click and
// change rules, the man-down coupling and the rules that bring the controls in line after a
// configuration was applied. Hidden and disabled controls keep their values.

#include <QString>

#include "form/EditorContext.h"

namespace orvo {

class Prompts;

namespace rules {

// A time window's two times are editable only while its box is checked; switched off, both read
// "00:00". Returns the control that should take the focus (the "on" time after the user switched
// the window on), or an empty name.
QString timeWindow(EditorContext& context, int row, bool byUser);

// Warns the user who switches a radio test on while the shared interval is 0 or empty.
void radioTestWarning(const EditorContext& context, Prompts& prompts, int position, bool byUser);

// The area-tracking values are editable only while a tracking sequence is chosen.
void trackingSequence(EditorContext& context);

// Bit 0 of the white-list mode enables "Loc" and "Track", bit 1 the incoming-call actions; the
// numbers are enabled when either is.
void whiteListMode(EditorContext& context);

// The GPRS values are editable only while GPRS is active.
void gprsActive(EditorContext& context);

// The man-down values are editable only while the sensor is on; switching it on selects the
// first alert condition when none is selected; the hidden man-down activation follows the sensor.
void manDownSensor(EditorContext& context);

// The sensor and the man-down activation stand for one value: both on when either is. Runs the
// sensor rule when this changes the sensor; returns whether it did.
bool manDownCoupling(EditorContext& context);

// After every apply, in this order: time windows, protocol header box, GPRS, tracking sequence,
// man down, white-list mode, radio test interval.
void postLoadRules(EditorContext& context);

}  // namespace rules
}  // namespace orvo
