// One editor for a run over many files: whatever file came before, each file gives exactly what it
// gives on an editor of its own: the apply's verdict, the format version, the values the editor
// remembers, the kept values, every control's state and the collected bytes.

#include <gtest/gtest.h>

#include <array>

#include "EditorTestSupport.h"
#include "form/BatchEditor.h"
#include "form/ControlCatalogue.h"
#include "form/KeptValues.h"
#include "model/ConfigFile.h"
#include "model/DeviceImage.h"

using namespace orvo;
using namespace orvo::test;

namespace {

const QString kOddValues = QStringLiteral(ORVO_DATA_DIR "/../tests/fixtures/OddValues.Orvo");

struct Sample {
    const char* name;
    std::vector<Record> records;
};

std::vector<Record> fileRecords(const QString& path) {
    ConfigBuffer buffer;
    EXPECT_GT(readConfigFile(path, buffer), 0) << path.toStdString();
    return recordsOf(buffer);
}

// The records as a unit of an older format version stores them.
std::vector<Record> asVersion(std::vector<Record> records, int version) {
    std::erase_if(records, [version](const Record& record) { return addedAfterVersion(record, version); });
    for (Record& record : records)
        if (record.id == 0x0001) record = versionRecord(version);
    return records;
}

// Files that differ in every way a leak could show: values, kept values and list entries named
// after stored codes, area tracking and the radio test, format versions (and their defaults),
// files the editor refuses.
std::vector<Sample> samples() {
    const std::vector<Record> standard = fileRecords(defaultTemplate());
    const std::vector<Record> rich = richRecords();
    const std::vector<Record> odd = fileRecords(kOddValues);
    std::vector<Record> incomplete = rich;
    incomplete.erase(incomplete.begin() + 10, incomplete.begin() + 40);
    std::vector<Record> unknown = standard;
    unknown.front() = versionRecord(6);
    std::vector<Record> repeated = odd;
    repeated.insert(repeated.end() - 1, rich[5]);
    return {{"default", standard},
            {"rich (area tracking, radio test, GPRS, man down)", rich},
            {"odd values (kept)", odd},
            {"rich as format 1", asVersion(rich, 1)},
            {"rich as format 3", asVersion(rich, 3)},
            {"odd values as format 4", asVersion(odd, 4)},
            {"incomplete", incomplete},
            {"unknown version", unknown},
            {"a record given twice", repeated}};
}

// Every control of the form as the window would show it.
QStringList formState(const HeadlessForm& form) {
    QStringList state;
    for (const ControlEntry& item : controlCatalogue()) {
        const QString name = item.name;
        state << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                     .arg(name, form.text(name))
                     .arg(form.isChecked(name))
                     .arg(form.selectedPosition(name))
                     .arg(form.isEnabled(name))
                     .arg(form.isVisible(name))
                     .arg(form.entries(name).join(u'\x1f'));
    }
    return state;
}

QStringList keptState(const std::vector<KeptValue>& kept) {
    QStringList state = keptValueLines(kept);
    for (const KeptValue& value : kept)
        state << QStringLiteral("%1/%2 %3 %4 %5")
                     .arg(value.key.first)
                     .arg(value.key.second)
                     .arg(QString::fromLatin1(value.stored.toHex()))
                     .arg(value.named)
                     .arg(value.refused);
    return state;
}

QByteArray streamOf(ConfigBuffer& buffer) {
    return QByteArray(reinterpret_cast<const char*>(buffer.streamBytes()), buffer.usedLength());
}

QByteArray imageOf(const ConfigBuffer& buffer) { return buffer.image().bytes(); }

// What one file gives on an editor: everything a command, a window or a later file could see.
struct Outcome {
    ApplyResult result = ApplyResult::UnknownVersion;
    int formatVersion = 0;
    std::array<uint8_t, 8> radioTestValues{};
    std::array<uint8_t, 2> headerLetters{};
    QStringList kept;
    QStringList form;
    QByteArray forFile;
    QByteArray image;
    QByteArray forUnit;
    QStringList failures;
    bool operator==(const Outcome&) const = default;
};

Outcome outcomeOf(ConfigurationEditor& editor, HeadlessForm& form, const std::vector<Record>& records) {
    Outcome outcome;
    ConfigBuffer buffer;
    writeRecords(buffer, records);
    outcome.result = editor.apply(buffer);
    outcome.formatVersion = editor.formatVersion();
    outcome.radioTestValues = editor.memory().radioTestValues;
    outcome.headerLetters = editor.memory().headerLetters;
    outcome.kept = keptState(editor.keptValues());
    outcome.form = formState(form);
    std::vector<EncodingFailure> failures;
    editor.collect(buffer, &failures);
    outcome.forFile = streamOf(buffer);
    outcome.image = imageOf(buffer);
    for (const EncodingFailure& failure : failures) outcome.failures << failure.control + ": " + failure.reason;
    editor.collect(buffer, &failures, CollectFor::Unit);
    outcome.forUnit = streamOf(buffer);
    return outcome;
}

Outcome aloneOutcome(const std::vector<Record>& records) {
    HeadlessEditor alone;
    return outcomeOf(alone.editor, alone.form, records);
}

}  // namespace

TEST(BatchEditorTest, EveryFileAfterEveryOtherGivesWhatItGivesAlone) {
    const std::vector<Sample> files = samples();
    std::vector<Outcome> alone;
    for (const Sample& file : files) alone.push_back(aloneOutcome(file.records));
    ScriptedPrompts prompts;
    BatchEditor batch(valuesTemplate());
    for (const Sample& before : files) {
        for (size_t after = 0; after < files.size(); ++after) {
            SCOPED_TRACE(std::string(files[after].name) + " after " + before.name);
            outcomeOf(batch.startFile(prompts), batch.form(), before.records);
            const Outcome outcome = outcomeOf(batch.startFile(prompts), batch.form(), files[after].records);
            EXPECT_EQ(outcome.result, alone[after].result);
            EXPECT_EQ(outcome.formatVersion, alone[after].formatVersion);
            EXPECT_EQ(outcome.radioTestValues, alone[after].radioTestValues);
            EXPECT_EQ(outcome.kept, alone[after].kept);
            EXPECT_EQ(outcome.form, alone[after].form);
            EXPECT_EQ(outcome.forFile, alone[after].forFile);
            EXPECT_EQ(outcome.forUnit, alone[after].forUnit);
            EXPECT_TRUE(outcome == alone[after]);
        }
    }
}

// The samples are not alike: a leak would show in what they give.
TEST(BatchEditorTest, TheSamplesDifferInWhatTheyGive) {
    const std::vector<Sample> files = samples();
    std::vector<Outcome> alone;
    for (const Sample& file : files) alone.push_back(aloneOutcome(file.records));
    EXPECT_EQ(alone[0].result, ApplyResult::Complete);
    EXPECT_EQ(alone[6].result, ApplyResult::Incomplete);
    EXPECT_EQ(alone[7].result, ApplyResult::UnknownVersion);
    EXPECT_FALSE(alone[2].kept.isEmpty());
    EXPECT_NE(alone[3].formatVersion, alone[1].formatVersion);
    for (size_t i = 0; i < alone.size(); ++i)
        for (size_t j = i + 1; j < alone.size(); ++j)
            EXPECT_FALSE(alone[i] == alone[j]) << files[i].name << " / " << files[j].name;
}

// The ZIB import's way: a template applied once and marked as the start; each file's values go
// onto it as an edit, and every file finds the template as it was applied.
TEST(BatchEditorTest, AMarkedTemplateIsWhereEveryFileStarts) {
    const std::vector<Sample> files = samples();
    const std::vector<Record> templateRecords = fileRecords(kOddValues);
    ConfigBuffer templateBuffer;
    writeRecords(templateBuffer, templateRecords);

    ScriptedPrompts prompts;
    BatchEditor batch(valuesTemplate());
    ASSERT_EQ(batch.startFile(prompts).apply(templateBuffer), ApplyResult::Complete);
    batch.editor().collect(templateBuffer);
    batch.markStart();
    const QStringList startForm = formState(batch.form());
    const QStringList startKept = keptState(batch.editor().keptValues());

    for (const Sample& file : files) {
        SCOPED_TRACE(file.name);
        // The file's values as a device image over the template's.
        HeadlessEditor source;
        ConfigBuffer edit;
        writeRecords(edit, file.records);
        source.editor.apply(edit);
        source.editor.collect(edit);

        HeadlessEditor alone;
        ConfigBuffer aloneBuffer;
        writeRecords(aloneBuffer, templateRecords);
        alone.editor.apply(aloneBuffer);
        alone.editor.collect(aloneBuffer);
        const DeviceImage before = aloneBuffer.image();
        aloneBuffer.image().write(0, edit.image().bytes());
        const bool aloneHandled = alone.editor.applyImageAsEdit(aloneBuffer, before);
        alone.editor.collect(aloneBuffer);

        ConfigurationEditor& editor = batch.startFile(prompts);
        EXPECT_EQ(formState(batch.form()), startForm);
        EXPECT_EQ(keptState(editor.keptValues()), startKept);
        ConfigBuffer buffer = templateBuffer;
        buffer.image().write(0, edit.image().bytes());
        EXPECT_EQ(editor.applyImageAsEdit(buffer, templateBuffer.image()), aloneHandled);
        EXPECT_EQ(keptState(editor.keptValues()), keptState(alone.editor.keptValues()));
        editor.collect(buffer);
        EXPECT_EQ(formState(batch.form()), formState(alone.form));
        EXPECT_EQ(streamOf(buffer), streamOf(aloneBuffer));
    }
}
