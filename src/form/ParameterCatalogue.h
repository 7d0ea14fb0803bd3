#pragma once
// The parameter catalogue: for every parameter of the record stream, which control shows it and
// how its bytes become the control's value (apply) and back (collect). Most parameters are one
// of a few simple bindings; the others have rules of their own.

#include <QByteArrayView>
#include <cstdint>
#include <vector>

#include "form/EditorContext.h"

namespace orvo {

class RecordSink;

enum class Binding {
    TransmitterCode,  // edit: four hexadecimal digits
    ListCode,         // list: the code of the selected entry
    TimeOfDay,        // time edit: "hh:mm"
    ByteNumber,       // edit: "%i"
    WordNumber,       // edit: "%hu"
    LongNumber,       // edit: "%u"
    HoursAsMinutes,   // edit: whole hours, stored as minutes
    Sequence,         // edit: call letters
    TerminatedText,   // edit: text followed by at least one zero byte
    FullWidthText,    // edit: text that may fill the field
    GsmText,          // edit: GSM 03.38 codes
    IpAddress,        // IP edit: padded groups; an address that does not encode stores 0.0.0.0
    CheckBox,         // check box: checked when the byte is not 0; stores 1 or 0
    CheckBit0,        // check box: checked when bit 0 is 1; stores 1 or 0
    Custom,           // the entry's own rules
};

// element: from 0; data: the record's data bytes (may be shorter than the width in damaged files).
using ApplyRule = void (*)(EditorContext& context, int element, QByteArrayView data);
// Appends every record of the parameter, in element order.
using CollectRule = void (*)(EditorContext& context, RecordSink& sink);

struct CatalogueEntry {
    uint16_t id;
    int count;             // elements; 1 for a single value
    int width;             // bytes of one element
    const char* family;    // the control, or the family's name up to its suffix
    const char* suffixes;  // one character per element; empty for a single value
    Binding binding;
    ApplyRule apply = nullptr;      // Custom only; none: records of the id are not handled
    CollectRule collect = nullptr;  // Custom only
};

// Every parameter in the order collect writes them.
const std::vector<CatalogueEntry>& parameterCatalogue();
// nullptr for the version and end records and for unknown ids.
const CatalogueEntry* findCatalogueEntry(uint16_t id);

// A single value (index 0) rather than a family of elements (index 1..n).
bool isSingleValue(const CatalogueEntry& entry);

// Hands one record to the parameter's apply rule. True when the record counts as handled: the
// parameter has an apply rule and the index is valid (any index for a single value, 1..n for
// n elements).
bool applyParameter(EditorContext& context, const CatalogueEntry& entry, int index, QByteArrayView data);
// Appends the parameter's records.
void collectParameter(EditorContext& context, const CatalogueEntry& entry, RecordSink& sink);

}  // namespace orvo
