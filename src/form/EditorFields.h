#pragma once
// The configuration as fields a person can read and set: one field per value the editor shows,
// named as diff and dump name it ("Ruftypen: Telefonnummer A"), in the order of the editor's
// pages. A field's value is what its controls show: an edit's text, a check box as "ja" or
// "nein", a list's entry; a field of several controls joins their values with ", ".

#include <QString>
#include <QStringList>
#include <vector>

#include "form/RecordNames.h"

namespace orvo {

class Controls;

struct EditorField {
    QString name;
    RecordKey key;         // the first record the field stands for
    QStringList controls;  // in the order their values are joined
};

// Every field once, in page order. Records that share their controls (the two MPTP header
// letters, the server address as text and as number) are one field; the area-tracking command
// slots, which the editor builds from other fields, are none.
const std::vector<EditorField>& editorFields();
// nullptr for a name that is no field.
const EditorField* findEditorField(const QString& name);

// A line "NAME=VALUE": the name is the longest text before an "=" that names a field (a few names
// hold "=" themselves), else the text before the first "="; the value is the rest as it stands.
// False when the line has no "=" after a name.
bool splitFieldLine(const QString& line, QString& name, QString& value);

inline constexpr char16_t kFieldValueSeparator[] = u", ";

// The field's value as its controls show it.
QString fieldValue(Controls& controls, const EditorField& field);
// Every field as a line NAME=VALUE in page order, as orvo export writes them. The first field
// whose value holds a line break (which such a line cannot carry) goes to `fieldWithLineBreak`.
QString fieldLines(Controls& controls, QString* fieldWithLineBreak = nullptr);
// One control's value as a field shows it. An address box shows its address without the blanks
// of its mask, and nothing for the empty address.
QString fieldControlValue(Controls& controls, const QString& name);
// The values of a field of `count` controls, split at the separators: every control but the last
// shows a number or "ja"/"nein", so only the last may hold the separator itself.
QStringList splitFieldValue(const QString& value, int count);

}  // namespace orvo
