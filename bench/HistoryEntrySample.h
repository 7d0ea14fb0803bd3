#pragma once
// A realistic history entry for the benchmarks: the shipped default configuration as the one
// written and as the backup before it, and its export text as the editor's fields show it.

#include <QFile>

#include "form/ConfigurationEditor.h"
#include "form/EditorFields.h"
#include "form/HeadlessForm.h"
#include "history/HistoryEntry.h"
#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"
#include "support/ScriptedPrompts.h"

namespace orvo::bench {

inline QString exportTextOf(const QString& path) {
    HeadlessForm form;
    ScriptedPrompts prompts;
    ConfigurationEditor editor(form, prompts);
    editor.applyAccessLevel(4);
    editor.fillLists(QStringLiteral(ORVO_DATA_DIR "/Values.i"));
    ConfigBuffer buffer;
    readConfigFile(path, buffer);
    editor.apply(buffer);
    QString text;
    for (const EditorField& field : editorFields()) text += field.name + u'=' + fieldValue(form, field) + u'\n';
    return text;
}

inline HistoryEntry sampleHistoryEntry(const QString& serial) {
    static const QString path = QStringLiteral(ORVO_DATA_DIR "/Default.b");
    static const QString text = exportTextOf(path);
    static const QByteArray bytes = [] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    HistoryEntry entry = newHistoryEntry();
    entry.serial = serial;
    entry.configuration = QStringLiteral("Default.b");
    entry.result = HistoryResult::Verified;
    entry.before = bytes;
    entry.written = bytes;
    entry.exportText = text;
    return entry;
}

}  // namespace orvo::bench
