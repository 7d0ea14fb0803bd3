/*
 * Gives the record count of a complete stream for each format version, and resets the controls of
 * later-added parameters to defaults.
 */
#include "form/VersionDefaults.h"

#include <QString>

#include "form/Controls.h"

namespace orvo {

int completeRecordCount(int formatVersion) {
    static constexpr std::array<int, 5> kCounts{168, 169, 172, 173, 185};
    // Version 3 gives kCounts[2], which is 172; version 0 or 6 gives 0.
    if (formatVersion < 1 || formatVersion > int(kCounts.size())) return 0;
    return kCounts[size_t(formatVersion - 1)];
}

void applyVersionDefaults(Controls& controls) {
    const auto text = [&controls](const char* name, const char* value) {
        controls.setText(QString::fromLatin1(name), QString::fromLatin1(value));
    };
    const auto select = [&controls](const char* name, int position) {
        controls.selectPosition(QString::fromLatin1(name), position);
    };
    // These are passed as the position to selectPosition: -1 for none, 0 for the first entry.
    constexpr int kNone = -1;
    constexpr int kFirst = 0;

    text("edtRadioTestAlarmInterval", "73");
    select("cbbxHandsetVolume", kNone);
    select("cbbxHandsfreeVolume", kNone);
    select("cbbxPreCallSignalType", kNone);
    text("edtServiceCenterNumber", "");
    select("cbbxAlarmTypeGroup_9", kNone);
    controls.setChecked(QStringLiteral("cbSimpleTrackingActivated"), false);
    controls.setChecked(QStringLiteral("cbMdSensorActive"), false);
    select("cbbxMdAlertsWhen", kFirst);
    text("edtMdNoAlarmDuration", "30");
    text("edtMdPreAlarmDuration", "30");
    text("edtMdMotionSensitivity", "100");
    text("edtMdAngle", "45");
    // With the area tracking choice at -1 and its three boxes empty, the write checks count area
    // tracking as unused.
    select("cbbxAreaTrackingAlarmInOut", kNone);
    text("edtAreaTrackingCentrepoint", "");
    text("edtAreaTrackingRadius", "");
    text("edtAreaTrackingInterval", "");
}

}  // namespace orvo
