/*
 * Test helpers for the catalogue and editor tests. HeadlessEditor builds a form, scripted prompts
 * and an editor whose lists are filled from the shipped value lists. Record holds one stream
 * record as id, index and data bytes. recordsOf and writeRecords convert between a ConfigBuffer
 * and a vector of Records, so a test can build a stream, apply it, collect it again and compare
 * the results. enterRichConfiguration and richRecords supply a ready-made non-default
 * configuration and the records it collects to.
 */
#pragma once
// Shared by the catalogue and editor tests: a headless editor with the shipped value lists, and
// small helpers to build and take apart record streams.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "model/ConfigBuffer.h"
#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "support/ScriptedPrompts.h"

namespace orvo::test {

// Both paths are built at compile time by joining the ORVO_DATA_DIR macro with the file name.
inline QString valuesTemplate() { return QStringLiteral(ORVO_DATA_DIR "/Values.i"); }
inline QString defaultTemplate() { return QStringLiteral(ORVO_DATA_DIR "/Default.b"); }

// The members are constructed in declaration order. form and prompts must stay above editor,
// because editor's initializer binds to both of them.
struct HeadlessEditor {
    HeadlessForm form;
    ScriptedPrompts prompts;
    ConfigurationEditor editor{form, prompts};

    // The lists are filled at construction, so selectCode can find an entry by its code straight
    // away.
    HeadlessEditor() { editor.fillLists(valuesTemplate()); }

    // selectCode picks the entry carrying that code, not the entry at that position. code reads
    // back the code of the current selection.
    void selectCode(const QString& list, int32_t code) { editor.lists().selectCode(form, list, code); }
    int32_t code(const QString& list) const { return editor.listCode(list); }
};

// The defaulted == compares id, index and data member by member. This lets whole record vectors be
// compared with one EXPECT_EQ.
struct Record {
    uint16_t id = 0;
    uint8_t index = 0;
    QByteArray data;
    bool operator==(const Record&) const = default;
};

// Each int is narrowed to one char, so only values 0 to 255 keep their meaning. For example,
// {0xE0, 0x01} gives the two bytes E0 01.
inline QByteArray bytes(std::initializer_list<int> values) {
    QByteArray result;
    for (const int value : values) result.append(char(value));
    return result;
}

// The version goes into the middle data byte, so versionRecord(4) carries the bytes 21 04 00.
inline Record versionRecord(int version) { return {0x0001, 0, bytes({0x21, version, 0x00})}; }
inline Record endRecord() { return {0xFFFF, 0, bytes({0x00})}; }

// The records of a stream, in stream order.
inline std::vector<Record> recordsOf(ConfigBuffer& buffer) {
    std::vector<Record> records;
    // The buffer is rewound first, so the records come from the start of the stream even after
    // earlier reads.
    buffer.rewind();
    QByteArray raw;
    // The loop stops when nextRecord returns zero or less. In raw, bytes 0 and 1 are the id in
    // little-endian order, byte 2 is the index and the rest is the data. For example, 14 05 00 …
    // gives id 0x0514. Each byte is cast to uint8_t before the shift, so bytes above 0x7F do not
    // sign-extend.
    while (buffer.nextRecord(raw) > 0)
        records.push_back({uint16_t(uint8_t(raw[0]) | uint8_t(raw[1]) << 8), uint8_t(raw[2]), raw.mid(3)});
    return records;
}

inline void writeRecords(ConfigBuffer& buffer, const std::vector<Record>& records) {
    // reset clears the buffer first, so only these records are in it, appended in vector order.
    buffer.reset();
    for (const Record& record : records) buffer.appendRecord(record.data, record.id, record.index);
}

// Whether the record's parameter came after that format version (an older stream lacks it).
inline bool addedAfterVersion(const Record& record, int version) {
    // The checks are cumulative. Id 0x0406 counts as newer for version 3 but not for version 4.
    // For id 0x0201, only index 10 counts, and only below version 5.
    const uint16_t id = record.id;
    if (version < 2 && id == 0x0514) return true;
    if (version < 3 && (id == 0x0515 || id == 0x0516 || id == 0x0517)) return true;
    if (version < 4 && id == 0x0406) return true;
    if (version < 5) {
        if (id == 0x0201 && record.index == 10) return true;
        if ((id >= 0x0621 && id <= 0x0624) || id == 0x0631 || (id >= 0x0701 && id <= 0x0706)) return true;
    }
    return false;
}

// Applies the records as one stream; the result says how apply judged it.
inline ApplyResult applyRecords(HeadlessEditor& e, const std::vector<Record>& records) {
    // Each call uses a fresh buffer, so records from an earlier call cannot leak in.
    ConfigBuffer buffer;
    writeRecords(buffer, records);
    return e.editor.apply(buffer);
}

// A configuration that gives every kind of value something other than its zero.
inline void enterRichConfiguration(HeadlessEditor& e) {
    // Text and check boxes are set directly on the form. Lists go through selectCode, so each one
    // names a code from the shipped lists.
    HeadlessForm& f = e.form;
    f.setText("edtRadioPos_0", "12AB");
    f.setText("edtRadioPos_3", "FFFF");
    e.selectCode("cbbxAlarmTypePos_0", 1);
    e.selectCode("cbbxAlarmTypePos_3", 5);
    f.setChecked("cbTimeControl_1", true);
    f.setText("medtTimeControlOn_1", "08:00");
    f.setText("medtTimeControlOff_1", "17:30");
    f.setChecked("cbRadioTestAlarmCheck_0", true);
    f.setChecked("cbRadioTestAlarmCheck_3", true);
    f.setText("edtRadioTestAlarmInterval", "12");

    e.selectCode("cbbxAlarmTypeGroup_0", 1);
    e.selectCode("cbbxAlarmTypeGroup_9", 2);
    e.selectCode("cbbxAlarmTypeGroup_A", 3);
    f.setText("edtSequence_0", "AB");
    f.setText("edtSequence_1", "BA");
    f.setText("edtSequence_2", "CDE");
    f.setText("edtRepeatSecuence", "3");
    // This sets four of the activation boxes and leaves the others unchecked.
    for (const char* box : {"cbAlarmTypeActivation_0", "cbAlarmTypeActivation_2", "cbAlarmTypeActivation_6",
                            "cbAlarmTypeActivation_B"})
        f.setChecked(box, true);

    f.setText("edtTele_A", "+41791234567");
    f.setText("edtText_A", "Zentrale");
    e.selectCode("cbbxProtocol_A", 1);
    f.setText("edtCallAttempts_A", "3");
    f.setChecked("cbContinue_A", true);
    f.setText("edtTele_B", "0800123456");
    e.selectCode("cbbxProtocol_B", 1);
    f.setText("edtTele_C", "112");
    e.selectCode("cbbxProtocol_C", 2);

    e.selectCode("cbbxIncomingCallMode", 1);
    e.selectCode("cbbxAnswerByPortableTrigger", 1);
    e.selectCode("cbbxWhiteListMode", 3);
    f.setText("edtServiceCenterNumber", "+41794999000");
    f.setText("edtWLNumber_0", "+41790000001");
    f.setChecked("cbWLLoc_0", true);
    e.selectCode("cbbxWLCall_0", 2);
    f.setText("edtWLNumber_8", "+41790000009");
    f.setChecked("cbWLTrack_8", true);
    e.selectCode("cbbxWLCall_8", 3);

    f.setText("edtPinCode", "1234");
    f.setText("edtIdentification", "Haus 12");
    e.selectCode("cbbxSignalVolume", 3);
    f.setText("edtLostGsmBeepToneInterval", "300");
    f.setChecked("cbMPTPHeader", true);

    f.setChecked("cbMdSensorActive", true);
    e.selectCode("cbbxMdAlertsWhen", 2);
    f.setText("edtMdNoAlarmDuration", "40");
    f.setText("edtMdPreAlarmDuration", "20");
    f.setText("edtMdMotionSensitivity", "150");
    f.setText("edtMdAngle", "60");

    f.setText("edtPassiveAlarmInterval", "90");
    e.selectCode("cbbxPassiveAlarmUnits", 0);
    f.setText("edtTestAlarmInterval", "24");
    f.setText("edtPreCallSignalDuration", "10");
    f.setText("edtTimeToWaitForAnswer", "60");
    f.setText("edtWaitBetweenEvents", "30");
    f.setText("edtCancelAlarmFromButton", "3");
    e.selectCode("cbbxBatteryLowLevel", 2);
    e.selectCode("cbbxHandsetVolume", 2);
    e.selectCode("cbbxHandsfreeVolume", 4);
    e.selectCode("cbbxPreCallSignalType", 1);

    f.setChecked("cbGPRSActive", true);
    f.setText("edtGPRSID", "ORVO-1");
    f.setText("edtGPRSAPN", "internet.example");
    f.setText("edtGPRSPort", "5000");
    f.setText("edtGPRSServerAddress", "10.0.0.5");
    f.setText("medtGPRSDNS1", "8.8.8.8");
    f.setText("medtGPRSDNS2", "192.168.1.20");
    f.setText("edtGPRSUserName", "user");
    f.setText("edtGPRSPassword", "secret");
    f.setText("edtGPRSServiceNumber", "+41790000000");
    e.selectCode("cbbxGPRSConnectionMode", 1);
    f.setText("edtGPRSReconnectionInterval", "3600");
    f.setChecked("cbInternationalRoamingBlock", true);
    f.setText("edtGPSSleepTime", "600");
    f.setText("edtMaxGPSSearchTime", "180");
    f.setChecked("cbAGPS", true);

    e.selectCode("cbbxAreaTrackingAlarmInOut", 1);
    // The centre point is entered as one "latitude,longitude" text.
    f.setText("edtAreaTrackingCentrepoint", "47.123456789,8.1234567891");
    f.setText("edtAreaTrackingRadius", "500");
    f.setText("edtAreaTrackingInterval", "60");
    f.setChecked("cbSimpleTrackingActivated", true);
}

// The records of the rich configuration as the editor collects them.
inline std::vector<Record> richRecords() {
    HeadlessEditor e;
    enterRichConfiguration(e);
    ConfigBuffer buffer;
    // EXPECT_TRUE is used because a gtest ASSERT cannot appear in a function that returns a value.
    // The records are returned even if collect fails.
    EXPECT_TRUE(e.editor.collect(buffer));
    return recordsOf(buffer);
}

}  // namespace orvo::test
