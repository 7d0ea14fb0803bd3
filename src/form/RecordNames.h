#pragma once
// Every record of a configuration named as the editor shows it: the page and the label of the
// control that holds it ("Ruftypen: Telefonnummer C"). Verify after write, diff and dump name
// fields through this one table.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace orvo {

class HeadlessForm;

// Parameter id and element index (0 for a single value, 1..n for element n), as in the stream.
using RecordKey = std::pair<uint16_t, int>;

// "Page: label"; empty for the version and end records and for ids the editor does not show.
QString recordName(uint16_t id, int index);
// The page's text of the record; empty for an unknown id.
QString recordPage(uint16_t id);
// The controls that show the record, in the editor's order; empty for the area-tracking command
// slots, which the editor builds from other fields.
QStringList recordControls(uint16_t id, int index);

// Every record the editor names, in the order of its pages and of the controls on them.
std::vector<RecordKey> recordsInPageOrder();

// The record whose data holds this byte of the device image; unset outside every record.
std::optional<RecordKey> recordAtImageOffset(int offset);

// Whether the record travels to the unit inside one of its blocks; records kept only in files,
// and those derived from the area-tracking slots, do not.
bool reachesUnit(const RecordKey& key);

// The record's value as the form shows it: an edit's text, a check box as "[x]" or "[ ]" (after
// its caption when it has one), a list's selected entry; several controls joined by ", ".
QString shownValue(const HeadlessForm& form, uint16_t id, int index);

}  // namespace orvo
