/*
 * Builds, once, the list of readable fields from the records in page order, and converts between
 * fields and text. Each field's value is read control by control according to the control's kind
 * in the catalogue and joined with the separator; splitFieldValue cuts such a value back into
 * parts. splitFieldLine and fieldLines read and write the "NAME=VALUE" lines built from these
 * fields.
 */
#include "form/EditorFields.h"

#include <algorithm>

#include "form/ControlCatalogue.h"
#include "form/Controls.h"
#include "settings/ChoiceList.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kYesId = 20608;  // "ja"
constexpr int kNoId = 20609;   // "nein"

std::vector<EditorField> buildFields() {
    std::vector<EditorField> fields;
    for (const RecordKey& key : recordsInPageOrder()) {
        const QStringList controls = recordControls(key.first, key.second);
        if (controls.isEmpty()) continue;
        const QString name = recordName(key.first, key.second);
        // A record whose control list or name is already taken adds no field, so the first record
        // in page order becomes the field's key.
        const bool known = std::any_of(fields.begin(), fields.end(), [&](const EditorField& field) {
            return field.controls == controls || field.name == name;
        });
        if (!known) fields.push_back({name, key, controls});
    }
    return fields;
}

}  // namespace

const std::vector<EditorField>& editorFields() {
    // Built on the first call and kept for the program's life.
    static const std::vector<EditorField> fields = buildFields();
    return fields;
}

const EditorField* findEditorField(const QString& name) {
    for (const EditorField& field : editorFields())
        if (field.name == name) return &field;
    return nullptr;
}

bool splitFieldLine(const QString& line, QString& name, QString& value) {
    const qsizetype first = line.indexOf(u'=');
    // No "=" at all, or "=" as the first character, leaves no name.
    if (first <= 0) return false;
    qsizetype at = first;
    // Each later "=" whose prefix names a field moves the cut there: if "A=B" is a field, "A=B=C"
    // gives name "A=B" and value "C".
    for (qsizetype next = line.indexOf(u'=', first + 1); next > 0; next = line.indexOf(u'=', next + 1))
        if (findEditorField(line.left(next).trimmed())) at = next;
    name = line.left(at).trimmed();
    value = line.mid(at + 1);
    // A prefix of blanks only, such as "  =x", trims to an empty name.
    return !name.isEmpty();
}

QString fieldControlValue(Controls& controls, const QString& name) {
    const ControlEntry* item = findControlEntry(name);
    if (!item) return {};
    switch (item->kind) {
    case ControlKind::CheckBox:
        return lookupText(controls.isChecked(name) ? kYesId : kNoId);
    case ControlKind::List: {
        const ChoiceList* list = controls.choiceList(name);
        return list ? list->entryText(controls.selectedPosition(name)) : QString();
    }
    case ControlKind::IpEdit: {
        QString address = controls.text(name);
        address.remove(u' ');
        // The empty mask loses its blanks and reads "...", shown as nothing.
        return address == QLatin1String("...") ? QString() : address;
    }
    default:
        return controls.text(name);
    }
}

QString fieldValue(Controls& controls, const EditorField& field) {
    QStringList values;
    for (const QString& control : field.controls) values << fieldControlValue(controls, control);
    return values.join(QStringView(kFieldValueSeparator));
}

QStringList splitFieldValue(const QString& value, int count) {
    const QStringView separator(kFieldValueSeparator);
    QStringList parts;
    qsizetype from = 0;
    // At most count-1 cuts, so the last part keeps any further separators: count 2 and "1, a, b"
    // give "1" and "a, b".
    while (int(parts.size()) < count - 1) {
        const qsizetype at = value.indexOf(separator, from);
        if (at < 0) break;
        parts << value.mid(from, at - from);
        from = at + separator.size();
    }
    parts << value.mid(from);
    return parts;
}

QString fieldLines(Controls& controls, QString* fieldWithLineBreak) {
    QString text;
    for (const EditorField& field : editorFields()) {
        const QString value = fieldValue(controls, field);
        // Only the first such field is reported; later ones still go into the text.
        if (fieldWithLineBreak && fieldWithLineBreak->isEmpty() && (value.contains(u'\n') || value.contains(u'\r')))
            *fieldWithLineBreak = field.name;
        text += field.name + QLatin1Char('=') + value + QLatin1Char('\n');
    }
    return text;
}

}  // namespace orvo
