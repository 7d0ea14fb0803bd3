#include "import/ZibImport.h"

#include "form/ConfigurationEditor.h"
#include "form/KeptValues.h"
#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"
#include "model/ParameterKinds.h"
#include "model/ParameterTable.h"

namespace orvo {
namespace {

QString elementName(uint16_t id, int element, int count) {
    QString name = QStringLiteral("parameter 0x") + QString::number(id, 16).rightJustified(4, u'0').toUpper();
    if (count > 1) name += QStringLiteral(" element %1").arg(element + 1);
    return name;
}

QString shown(std::optional<ValueKind> kind, const QByteArray& bytes) {
    const QString hex = QString::fromLatin1(bytes.toHex(' '));
    return kind ? QStringLiteral("\"%1\" (%2)").arg(describeValue(*kind, bytes), hex) : hex;
}

// Every record element that the conversion changed and whose value after apply image and
// collect is not the converted one. Elements the conversion left alone may follow the editor's
// rules (the one radio test interval follows the radio test of the positions).
QStringList valuesNotKept(const QByteArray& original, const QByteArray& converted, const DeviceImage& collected) {
    QStringList lines;
    RowCursor rows(RowCursor::Kind::Record);
    ParamRow row;
    for (bool restart = true; rows.next(restart, row); restart = false) {
        const std::optional<ValueKind> kind = kindOf(row.id);
        for (int element = 0; element < row.count; ++element) {
            const int offset = elementOffset(row, element);
            const QByteArray wanted = converted.mid(offset, row.elementSize);
            if (wanted == original.mid(offset, row.elementSize)) continue;
            QByteArray kept;
            collected.read(offset, row.elementSize, kept);
            if (wanted == kept) continue;
            if (kind && endsAtTerminator(*kind) && describeValue(*kind, wanted) == describeValue(*kind, kept)) continue;
            lines << QStringLiteral("%1: %2 is held as %3")
                         .arg(elementName(row.id, element, row.count), shown(kind, wanted), shown(kind, kept));
        }
    }
    return lines;
}

}  // namespace

bool loadZibTemplate(ConfigurationEditor& editor, ConfigBuffer& buffer, const QString& templatePath) {
    if (readConfigFile(templatePath, buffer) == 0) return false;
    return applyZibTemplate(editor, buffer);
}

bool applyZibTemplate(ConfigurationEditor& editor, ConfigBuffer& buffer) {
    const ApplyResult result = editor.apply(buffer);
    editor.collect(buffer);
    buffer.image().snapshot();
    return result == ApplyResult::Complete;
}

ZibImportResult importZib(ConfigurationEditor& editor, ConfigBuffer& buffer, QByteArrayView zib,
                          const ZibAlarmTypes& alarmTypes) {
    ZibImportResult result;
    const QByteArray original = buffer.image().bytes();
    const ZibConversion conversion = convertZib(zib, original, alarmTypes);
    result.messages = conversion.messages;
    buffer.image().write(0, conversion.image);
    // The imported values are an edit of the template: they are written as the editor writes what
    // it shows, and only the template's values that no control can show stay as they were.
    DeviceImage before;
    before.write(0, original);
    const bool allHandled = editor.applyImageAsEdit(buffer, before);
    result.kept = keptValueLines(editor.keptValues());
    std::vector<EncodingFailure> failures;
    editor.collect(buffer, &failures);
    for (const EncodingFailure& failure : failures)
        result.notKept << QStringLiteral("%1 (%2): %3")
                              .arg(elementName(failure.parameterId, 0, 1), failure.control, failure.reason);
    result.notKept << valuesNotKept(original, conversion.image, buffer.image());
    result.accepted = allHandled && result.notKept.isEmpty();
    return result;
}

}  // namespace orvo
