#pragma once
// The sections of Values.ini that fill the editor's drop-down lists, in the order the editor fills
// them. Each list keeps a code map with room for the section's bound.
// (The passive alarm unit list, set up between "HandsfreeVolume" and "BatteryLowLevel", is not
// filled from the file and has no row here.)

#include <QStringList>
#include <array>
#include <cstdint>

namespace orvo {

struct ValueListSection {
    const char* section;   // section name in Values.ini
    int bound;             // the most entries each of its lists takes
    const char* listName;  // the list's name, or the family's name up to its suffix
    const char* suffixes;  // one character per list of the family; empty for a single list
    uint16_t parameterId;  // the parameter whose code the lists edit
};

inline constexpr std::array<ValueListSection, 15> kValueListSections{{
    {"AlarmType", 256, "cbbxAlarmTypePos_", "01234567", 0x0102},
    {"Sequence", 12, "cbbxAlarmTypeGroup_", "0123456789AB", 0x0201},
    {"Protocol", 10, "cbbxProtocol_", "ABCDEFGH", 0x0303},
    {"AutoAnswer", 10, "cbbxIncomingCallMode", "", 0x0401},
    {"NoYes", 10, "cbbxAnswerByPortableTrigger", "", 0x0402},
    {"WhiteListMode", 10, "cbbxWhiteListMode", "", 0x0403},
    {"WhiteListAction", 5, "cbbxWLCall_", "0123456789ABCDEF", 0x0405},
    {"SignalVolume", 10, "cbbxSignalVolume", "", 0x0503},
    {"HandsetVolume", 10, "cbbxHandsetVolume", "", 0x0516},
    {"HandsfreeVolume", 10, "cbbxHandsfreeVolume", "", 0x0517},
    {"BatteryLowLevel", 10, "cbbxBatteryLowLevel", "", 0x0513},
    {"PreCallSignalType", 10, "cbbxPreCallSignalType", "", 0x0515},
    {"ConnectionMode", 10, "cbbxGPRSConnectionMode", "", 0x060B},
    {"AreaTrackingAlarmInOut", 5, "cbbxAreaTrackingAlarmInOut", "", 0x0621},
    {"ManDownAlert", 10, "cbbxMdAlertsWhen", "", 0x0702},
}};

// The names of the lists a section fills ("cbbxProtocol_A" .. "cbbxProtocol_H").
QStringList valueListNames(const ValueListSection& row);

}  // namespace orvo
