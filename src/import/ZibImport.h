#pragma once
// The ZIB import on the editor's configuration: the template first, then the ZIB settings
// written over its device image and shown by the editor. The window and the command line both
// run it and tell the user in their own way.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "import/ZibConversion.h"

namespace orvo {

class ConfigBuffer;
class ConfigurationEditor;

constexpr char kZibTemplateName[] = "DefaultZibImport.Orvo";

// Reads the template into the buffer and applies it; collect and the snapshot follow whenever
// the file was read, so the editor shows the template and counts it as unchanged. False when
// the file is missing, empty, incomplete or of an unknown version.
bool loadZibTemplate(ConfigurationEditor& editor, ConfigBuffer& buffer, const QString& templatePath);
// The same for a template already read into the buffer (a batch reads it once).
bool applyZibTemplate(ConfigurationEditor& editor, ConfigBuffer& buffer);

struct ZibImportResult {
    // Every converted value reached the editor and comes back unchanged from collect.
    bool accepted = false;
    QStringList messages;  // the conversion's lines (settings not taken over exactly)
    QStringList notKept;   // one line per converted value the editor does not hold as converted
    QStringList kept;      // one line per field the editor cannot show; it is kept as converted
};

// Converts `zib` over the device image of the loaded template, applies the result to the editor
// and collects it (the reference copy stays the template's, so the configuration counts as
// changed).
ZibImportResult importZib(ConfigurationEditor& editor, ConfigBuffer& buffer, QByteArrayView zib,
                          const ZibAlarmTypes& alarmTypes);

}  // namespace orvo
