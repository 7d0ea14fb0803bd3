#include "model/ParameterTable.h"

namespace orvo {

namespace {

// The order is significant: the transfer exchanges blocks in this order, and the server
// address as text (0x0611) must come before its IP form (0x0605).
constexpr std::array<ParamRow, kParamRowCount> kTable{{
    //  sym  size cnt   id      offset stride T  R
    {0x79, 8, 8, 0xF001, 0, 0, 1, 0},       // block: 8 radio positions
    {0x00, 2, 8, 0x0101, 0, 8, 0, 1},       // transmitter code
    {0x00, 1, 8, 0x0102, 2, 8, 0, 1},       // alarm type
    {0x00, 2, 8, 0x0104, 3, 8, 0, 1},       // time control "off"
    {0x00, 2, 8, 0x0103, 5, 8, 0, 1},       // time control "on"
    {0x00, 1, 8, 0x0105, 7, 8, 0, 1},       // radio test interval
    {0x7A, 1, 12, 0x0201, 64, 1, 1, 1},     // sequence per alarm type group
    {0x7B, 8, 8, 0x0202, 76, 8, 1, 1},      // sequence definitions
    {0x1F, 1, 1, 0x0203, 140, 0, 1, 1},     // repeat sequences
    {0x7F, 2, 1, 0x0204, 141, 0, 1, 1},     // alarm type activation
    {0x7C, 40, 8, 0xF002, 143, 0, 1, 0},    // block: 8 call numbers
    {0x00, 24, 8, 0x0301, 143, 40, 0, 1},   // telephone number
    {0x00, 13, 8, 0x0302, 167, 40, 0, 1},   // call text
    {0x00, 1, 8, 0x0303, 180, 40, 0, 1},    // protocol
    {0x00, 1, 8, 0x0304, 181, 40, 0, 1},    // call attempts
    {0x00, 1, 8, 0x0305, 182, 40, 0, 1},    // continue flag
    {0x0B, 1, 1, 0x0401, 463, 0, 1, 1},     // incoming call mode
    {0x81, 1, 1, 0x0402, 464, 0, 1, 1},     // answer by portable trigger
    {0x07, 1, 1, 0x0403, 465, 0, 1, 1},     // white list mode
    {0x3B, 26, 16, 0xF003, 466, 0, 1, 0},   // block: 16 white-list entries
    {0x00, 25, 16, 0x0404, 466, 26, 0, 1},  // white-list number
    {0x00, 1, 16, 0x0405, 491, 26, 0, 1},   // white-list options
    {0x04, 4, 1, 0x0501, 882, 0, 1, 1},     // PIN
    {0x03, 16, 1, 0x0502, 886, 0, 1, 1},    // identification
    {0x05, 1, 1, 0x0503, 902, 0, 1, 1},     // signal volume
    {0x06, 2, 1, 0x0504, 903, 0, 1, 1},     // lost GSM beep interval
    {0x09, 1, 1, 0x0505, 905, 0, 1, 1},     // protocol header byte 1
    {0x0A, 1, 1, 0x0506, 906, 0, 1, 1},     // protocol header byte 2
    {0x7D, 2, 1, 0x050D, 907, 0, 1, 1},     // passive alarm interval
    {0x80, 2, 1, 0x050E, 909, 0, 1, 1},     // test alarm interval
    {0x12, 1, 1, 0x050F, 911, 0, 1, 1},     // pre-call signal duration
    {0x1E, 2, 1, 0x0510, 912, 0, 1, 1},     // time to wait for answer
    {0x1D, 1, 1, 0x0511, 914, 0, 1, 1},     // wait between events
    {0x13, 1, 1, 0x0512, 915, 0, 1, 1},     // cancel alarm from button
    {0x0E, 1, 1, 0x0513, 916, 0, 1, 1},     // battery low level
    {0x2C, 1, 1, 0x0601, 917, 0, 1, 1},     // GPRS active
    {0x2D, 25, 1, 0x0602, 918, 0, 1, 1},    // GPRS ID
    {0x31, 48, 1, 0x0603, 943, 0, 1, 1},    // GPRS APN
    {0x30, 2, 1, 0x0604, 991, 0, 1, 1},     // GPRS port
    {0x8B, 60, 1, 0x0611, 993, 0, 1, 1},    // GPRS server address as text
    {0x2F, 4, 1, 0x0605, 1053, 0, 1, 1},    // GPRS server IP address
    {0x34, 4, 1, 0x0606, 1057, 0, 1, 1},    // GPRS DNS 1
    {0x35, 4, 1, 0x0607, 1061, 0, 1, 1},    // GPRS DNS 2
    {0x32, 32, 1, 0x0608, 1065, 0, 1, 1},   // GPRS user name
    {0x33, 32, 1, 0x0609, 1097, 0, 1, 1},   // GPRS password
    {0x2E, 25, 1, 0x060A, 1129, 0, 1, 1},   // GPRS service number
    {0x39, 1, 1, 0x060B, 1154, 0, 1, 1},    // GPRS connection mode
    {0x38, 4, 1, 0x060C, 1155, 0, 1, 1},    // GPRS reconnection interval
    {0x36, 1, 1, 0x060D, 1159, 0, 1, 1},    // international roaming block
    {0x0C, 2, 1, 0x060E, 1160, 0, 1, 1},    // GPS sleep time
    {0x0D, 2, 1, 0x060F, 1162, 0, 1, 1},    // maximum GPS search time
    {0x78, 1, 1, 0x0610, 1164, 0, 1, 1},    // AGPS
    {0x00, 1, 1, 0x0514, 1165, 0, 0, 1},    // radio test alarm interval (files only)
    {0x16, 1, 1, 0x0515, 1166, 0, 1, 1},    // pre-call signal type
    {0x17, 1, 1, 0x0516, 1167, 0, 1, 1},    // handset volume
    {0x10, 1, 1, 0x0517, 1168, 0, 1, 1},    // handsfree volume
    {0x08, 25, 1, 0x0406, 1169, 0, 1, 1},   // service centre number
    {0x24, 1, 1, 0x0701, 1194, 0, 1, 1},    // man-down sensor active
    {0x23, 1, 1, 0x0702, 1195, 0, 1, 1},    // man-down alerts when
    {0x26, 2, 1, 0x0703, 1196, 0, 1, 1},    // man-down no-alarm duration
    {0x27, 2, 1, 0x0704, 1198, 0, 1, 1},    // man-down pre-alarm duration
    {0x29, 2, 1, 0x0705, 1200, 0, 1, 1},    // man-down motion sensitivity
    {0x2A, 1, 1, 0x0706, 1202, 0, 1, 1},    // man-down angle
    {0x90, 85, 4, 0xF004, 1203, 85, 1, 0},  // block: 4 area-tracking command slots
    {0x00, 1, 1, 0x0621, 1543, 0, 0, 1},    // area tracking: inside/outside
    {0x00, 25, 1, 0x0622, 1544, 0, 0, 1},   // area tracking: centre point
    {0x00, 6, 1, 0x0623, 1569, 0, 0, 1},    // area tracking: radius
    {0x00, 6, 1, 0x0624, 1575, 0, 0, 1},    // area tracking: update interval
    {0xA0, 1, 1, 0x0631, 1581, 0, 1, 1},    // simple tracking activated
}};

}  // namespace

const std::array<ParamRow, kParamRowCount>& parameterTable() { return kTable; }

int findRow(uint16_t id) {
    for (int i = 0; i < kParamRowCount; ++i) {
        if (kTable[i].id == id) return i;
    }
    return -1;
}

bool getRow(uint16_t id, ParamRow& out) {
    const int index = findRow(id);
    if (index < 0) return false;
    out = kTable[index];
    return true;
}

int elementOffset(const ParamRow& row, int index) {
    if (row.count == 1) return row.offset;
    if (index < 0 || index >= row.count) return -1;
    return row.offset + index * row.stride;
}

bool RowCursor::next(bool restart, ParamRow& out) {
    if (restart) position_ = 0;
    while (position_ < kParamRowCount) {
        const ParamRow& row = kTable[position_++];
        if ((kind_ == Kind::Transfer ? row.transfer : row.record) == 1) {
            out = row;
            return true;
        }
    }
    return false;
}

}  // namespace orvo
