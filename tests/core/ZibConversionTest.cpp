// The ZIB conversion as a table of ZIB bytes to device image targets and message lines.

#include <gtest/gtest.h>

#include <QByteArray>
#include <utility>
#include <vector>

#include "import/ZibConversion.h"
#include "import/ZibNibbleText.h"
#include "model/ParameterTable.h"
#include "texts/StringTable.h"

using namespace orvo;

namespace {

// Every template byte is this value, so a target the conversion leaves alone is easy to see.
constexpr char kTemplateByte = char(0xEE);
// The alarm type list passed to every conversion; with it, alarm types 12 and 99 are reported as
// not defined in the cases below.
const ZibAlarmTypes kAlarmTypes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

struct Patch {
    int offset;
    QByteArray bytes;
};

// A ZIB file that converts without a message: every text empty, everything else zero.
QByteArray cleanZib() {
    // Starts all zero; then bytes 16 to 111 are set to 0xAA, the state that the comment above says
    // converts without a message.
    QByteArray zib(kZibSettingsSize, '\0');
    for (int offset = 16; offset < 112; ++offset) zib[offset] = char(0xAA);
    return zib;
}

// Each int is cut to one char, so values 0 to 255 give single bytes.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int value : values) out += char(value);
    return out;
}

// Patches overwrite a clean ZIB in list order, and a later patch wins where two overlap. Without a
// template argument, the template is kImageSize bytes of kTemplateByte.
ZibConversion convert(const std::vector<Patch>& patches, QByteArray templateImage = QByteArray(kImageSize, kTemplateByte)) {
    QByteArray zib = cleanZib();
    // Replaces exactly as many bytes as it inserts, so the ZIB keeps its size.
    for (const Patch& patch : patches) zib.replace(patch.offset, patch.bytes.size(), patch.bytes);
    return convertZib(zib, templateImage, kAlarmTypes);
}

// Element `element` (from 1) of a parameter in the image.
QByteArray element(const QByteArray& image, uint16_t id, int element) {
    // Fails the test if the id is not in the parameter table; the element number is turned from
    // 1-based into the 0-based index that elementOffset takes.
    ParamRow row;
    EXPECT_TRUE(getRow(id, row));
    return image.mid(elementOffset(row, element - 1), row.elementSize);
}

QByteArray padded(QByteArray start, int size) {
    while (start.size() < size) start += kTemplateByte;
    return start;
}

struct Target {
    uint16_t id;
    int element;
    QByteArray bytes;  // the image from the element on (one-byte families: several elements)
};

// Reads as many bytes as the target expects, so a target can span several elements of a one-byte
// family.
QByteArray from(const QByteArray& image, const Target& target) {
    ParamRow row;
    EXPECT_TRUE(getRow(target.id, row));
    return image.mid(elementOffset(row, target.element - 1), target.bytes.size());
}

// One ZIB conversion case: the ZIB patches, the image bytes expected at each target, and every
// message, in order.
struct Case {
    const char* name;
    std::vector<Patch> patches;
    std::vector<Target> targets;
    QStringList messages;
};

// Worked examples: bytes 0x12 0x34 at offset 0 land as 0x34 0x12 in element 1 of 0x0101; the four
// dial-attempt bytes 1, 2, 3, 4 fill call numbers in pairs as 1,1,2,2,3,3,4,4. Pre-call signal 21
// is limited to 20, and pause 61 to 60.
std::vector<Case> conversionCases() {
    // Where a target shows kTemplateByte, the conversion must leave that byte alone. An empty
    // `messages` list means the case must convert without any message.
    return {
        {"transmitter codes swap their bytes",
         {{0, bytes({0x12, 0x34})}, {14, bytes({0xAB, 0xCD})}},
         {{0x0101, 1, bytes({0x34, 0x12})}, {0x0101, 8, bytes({0xCD, 0xAB})}},
         {}},
        {"alarm types the value lists name are taken, others keep the template's",
         {{168, bytes({5})}, {175, bytes({99})}},
         {{0x0102, 1, bytes({5})}, {0x0102, 8, bytes({0xEE})}},
         {"Transmitter 8: Alarm type 99 is not defined in ORVO."}},
        {"radio test value for the positions of the mask",
         {{176, bytes({0x81})}, {177, bytes({24})}},
         {{0x0105, 1, bytes({24})}, {0x0105, 2, bytes({0})}, {0x0105, 8, bytes({24})}},
         {}},
        {"repetitions, handset answer, time to answer", {{186, bytes({3})}, {217, bytes({2})}, {209, bytes({200})}},
         {{0x0203, 1, bytes({3})}, {0x0402, 1, bytes({2})}, {0x0510, 1, bytes({200, 0})}},
         {}},
        {"telephone numbers fill two call numbers each; letters are left out",
         {{16, bytes({0x01, 0x71, 0x23, 0x4A})}, {24, bytes({0x12, 0x3B, 0x4A})}, {40, bytes({0xEF, 0xCD, 0xA0})}},
         {{0x0301, 1, QByteArray("0171234", 8)}, {0x0301, 2, QByteArray("0171234", 8)},
          {0x0301, 3, QByteArray("1234", 5)}, {0x0301, 4, QByteArray("1234", 5)},
          {0x0301, 7, QByteArray("*#", 3)}, {0x0301, 8, QByteArray("*#", 3)}},
         {"Telephone number B: '123W4' contain digit that cannot be converted.",
          "Telephone number D: '*#CT' contain digit that cannot be converted."}},
        {"sixteen digits without an end mark",
         {{32, QByteArray(8, char(0x12))}},
         {{0x0301, 5, QByteArray("1212121212121212", 17)}},
         {}},
        {"night-mode and redirection numbers and alarm codes are named, not taken",
         {{48, bytes({0x12, 0xAA})}, {56, bytes({0x3A})}, {96, bytes({0xB1, 0xAA})}, {104, bytes({0x0A})}},
         {},
         {"Telephone number night mode: '12' cannot be imported.", "Telephone number redirection: '3' cannot be imported.",
          "Alarm code night mode: 'W1' cannot be imported.", "Alarm code redirection: '0' cannot be imported."}},
        {"alarm codes keep letters and their first 12 characters",
         {{64, bytes({0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0xA0})},
          {72, bytes({0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0xAA})},
          {80, bytes({0xBC, 0xDE, 0xFA})}},
         {{0x0302, 1, QByteArray("123456789012", 13)}, {0x0302, 2, QByteArray("123456789012", 13)},
          {0x0302, 3, QByteArray("123456789012", 13)}, {0x0302, 5, QByteArray("WCT*#", 6)},
          {0x0302, 6, QByteArray("WCT*#", 6)}},
         {"Alarm code A: '12345678901234' was truncated to 12 digits."}},
        {"call types of A, B and C; D's is not taken",
         {{16, bytes({0x12, 0xAA})}, {24, bytes({0x34, 0xAA})}, {138, bytes({1, 4, 5, 1})}},
         {{0x0303, 1, bytes({1})}, {0x0305, 1, bytes({1})}, {0x0303, 2, bytes({2})}, {0x0305, 2, bytes({0xEE})},
          {0x0303, 3, bytes({2})}, {0x0305, 3, bytes({0})}, {0x0301, 3, QByteArray("34", 3)},
          {0x0301, 4, bytes({0, '4', 0})}, {0x0303, 5, bytes({0xEE})}, {0x0303, 4, bytes({0xEE})},
          {0x0303, 7, bytes({0xEE})}},
         {}},
        {"dial attempts per pair of call numbers",
         {{180, bytes({1, 2, 3, 4})}},
         {{0x0304, 1, bytes({1})}, {0x0304, 2, bytes({1})}, {0x0304, 3, bytes({2})}, {0x0304, 4, bytes({2})},
          {0x0304, 5, bytes({3})}, {0x0304, 6, bytes({3})}, {0x0304, 7, bytes({4})}, {0x0304, 8, bytes({4})}},
         {}},
        {"sequences: two entries per number, a zero behind them, night mode and redirection left out",
         {{112, bytes({1, 3, 0, 0, 1, 5, 0, 0, 4, 3, 2, 1, 6, 7, 0, 2})}},
         {{0x0202, 1, padded(bytes({1, 2, 5, 6, 0}), 8)},
          {0x0202, 2, padded(bytes({1, 2, 0}), 8)},
          {0x0202, 3, bytes({7, 8, 5, 6, 3, 4, 1, 2})},
          {0x0202, 4, padded(bytes({3, 4, 0}), 8)},
          {0x0202, 5, QByteArray(8, kTemplateByte)}},
         {"Sequence 2: 'AN--' ORVO cannot call night mode or redirection.",
          "Sequence 4: 'V--B' ORVO cannot call night mode or redirection."}},
        {"group sequences when the paired alarm kinds agree",
         {{128, bytes({1, 2, 2, 3, 4, 0, 5, 4})}},
         {{0x0201, 1, bytes({1, 1, 1, 2, 2, 2, 2, 3, 4, 0xEE, 5, 2})}},
         {}},
        {"group sequences when the paired alarm kinds differ keep the template's",
         {{128, bytes({1, 2, 3, 3, 4, 0, 5, 6})}},
         {{0x0201, 1, bytes({1, 1, 1, 2, 2, 2, 3, 3, 0xEE, 0xEE, 5, 0xEE})}},
         {"Alarm type Assault and Emergency use different sequence numbers (4 and 6). In ORVO they must be the same.",
          "Alarm type Passive and Inactivity use different sequence numbers (2 and 3). In ORVO they must be the same."}},
        {"pre-call signal and pause are limited", {{202, bytes({21})}, {211, bytes({61})}},
         {{0x050F, 1, bytes({20})}, {0x0511, 1, bytes({60})}}, {}},
        {"pre-call signal and pause up to their limits", {{202, bytes({20})}, {211, bytes({60})}},
         {{0x050F, 1, bytes({20})}, {0x0511, 1, bytes({60})}}, {}},
        {"messages come in the order of the conversion",
         {{175, bytes({12})}, {24, bytes({0xB1, 0xAA})}, {116, bytes({5, 0, 0, 0})}, {194, bytes({146})}},
         {},
         {"Transmitter 8: Alarm type 12 is not defined in ORVO.",
          "Telephone number B: 'W1' contain digit that cannot be converted.",
          "Sequence 2: 'N---' ORVO cannot call night mode or redirection.",
          "Test alarm interval is 1104h and exceed ORVO limits. Interval is set to 1080h=45 days."}},
    };
}

}  // namespace

// With nothing patched, every target is written and no message appears; an empty call number
// writes only its leading zero.
TEST(ZibConversion, CleanFileWritesEveryTargetWithoutMessages) {
    const ZibConversion result = convert({});
    EXPECT_TRUE(result.isClean()) << result.messages.join('\n').toStdString();
    EXPECT_EQ(result.image.size(), kImageSize);
    EXPECT_EQ(element(result.image, 0x0301, 1), padded(QByteArray(1, '\0'), 24));
    EXPECT_EQ(element(result.image, 0x050D, 1), bytes({0, 0}));
    // Parameters without a ZIB counterpart keep the template's bytes.
    EXPECT_EQ(element(result.image, 0x0502, 1), QByteArray(16, kTemplateByte));
}

// Each case starts from the clean ZIB with only its patches applied. Bytes are compared as hex, so
// a failure shows both sides readably.
TEST(ZibConversion, TableOfSettings) {
    for (const Case& c : conversionCases()) {
        SCOPED_TRACE(c.name);
        const ZibConversion result = convert(c.patches);
        for (const Target& target : c.targets) {
            // Names the failing target as a four-digit hex id and its element.
            SCOPED_TRACE(QString("0x%1 element %2").arg(target.id, 4, 16, QChar('0')).arg(target.element).toStdString());
            EXPECT_EQ(from(result.image, target).toHex(), target.bytes.toHex());
        }
        EXPECT_EQ(result.messages, c.messages) << result.messages.join('\n').toStdString();
    }
}

// Worked codes: 1 to 100 are hours (24 gives 1440 minutes, 100 gives 6000). 101 to 145 are days
// from 1 (130 gives 43200). Above 145 the value is held at 64800 minutes, and the hours asked for
// are reported (146 gives 1104h). 201 to 255 are minutes 1 to 55.
TEST(ZibConversion, IntervalCodes) {
    struct Interval { int code; int minutes; int exceededHours; };
    const Interval intervals[] = {
        {0, 0, 0},         {24, 1440, 0},  {100, 6000, 0},  {101, 1440, 0},    {130, 43200, 0}, {145, 64800, 0},
        {146, 64800, 1104}, {150, 64800, 1200}, {200, 64800, 2400}, {201, 1, 0}, {230, 30, 0}, {255, 55, 0},
    };
    for (const Interval& interval : intervals) {
        SCOPED_TRACE(interval.code);
        const ZibConversion passive = convert({{192, bytes({interval.code})}});
        const ZibConversion test = convert({{194, bytes({interval.code})}});
        // Minutes are expected little-endian in two bytes; 64800 (0xFD20) is stored as 0x20 0xFD.
        const QByteArray minutes = bytes({interval.minutes & 0xFF, interval.minutes >> 8});
        EXPECT_EQ(element(passive.image, 0x050D, 1), minutes);
        EXPECT_EQ(element(test.image, 0x050E, 1), minutes);
        // Setting the passive interval must leave the test interval at the clean file's zero.
        EXPECT_EQ(element(passive.image, 0x050E, 1), bytes({0, 0}));
        // Each interval gets a message only when its limit was exceeded, and only about itself.
        const QStringList passiveMessage = interval.exceededHours ? QStringList{formatText(15412, {interval.exceededHours})} : QStringList{};
        const QStringList testMessage = interval.exceededHours ? QStringList{formatText(15413, {interval.exceededHours})} : QStringList{};
        EXPECT_EQ(passive.messages, passiveMessage);
        EXPECT_EQ(test.messages, testMessage);
    }
    EXPECT_EQ(formatText(15412, {1200}).toStdString(),
              "Passive alarm interval is 1200h and exceed ORVO limits. Interval is set to 1080h=45 days.");
}

// All 256 call type codes, with call number A set to "12". Alarm-sending codes write protocols 1,
// 2, 1 and keep the number. Code 4 writes 2 and 0 and clears call number 2. Every other code
// leaves the protocols at template bytes.
TEST(ZibConversion, CallTypeCodes) {
    for (int type = 0; type <= 0xFF; ++type) {
        SCOPED_TRACE(type);
        const ZibConversion result = convert({{16, bytes({0x12, 0xAA})}, {138, bytes({type})}});
        const bool sendsAlarm = (type >= 1 && type <= 3) || (type >= 6 && type <= 13) || (type >= 16 && type <= 18);
        // Joins protocol elements 1 and 2 of 0x0303, element 1 of 0x0305, and the first character
        // of call number 2.
        const QByteArray protocols = element(result.image, 0x0303, 1) + element(result.image, 0x0303, 2) +
                                     element(result.image, 0x0305, 1) + element(result.image, 0x0301, 2).left(1);
        if (sendsAlarm)
            EXPECT_EQ(protocols.toHex(), bytes({1, 2, 1, '1'}).toHex());
        else if (type == 4)
            EXPECT_EQ(protocols.toHex(), bytes({2, 0xEE, 0, 0}).toHex());
        else
            EXPECT_EQ(protocols.toHex(), bytes({0xEE, 0xEE, 0xEE, '1'}).toHex());
    }
}

TEST(ZibConversion, VolumeSteps) {
    // Codes 1, 2 and 3 map to volumes 1, 3 and 5; codes 0, 4 and 255 keep the template byte.
    const std::pair<int, int> volumes[] = {{0, 0xEE}, {1, 1}, {2, 3}, {3, 5}, {4, 0xEE}, {255, 0xEE}};
    for (const auto& [code, volume] : volumes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(element(convert({{199, bytes({code})}}).image, 0x0503, 1), bytes({volume}));
    }
}

// Against a zeroed template, 0xFF at each source offset sets one activation bit, while 0x7F sets
// none.
TEST(ZibConversion, ActivationBitsAreOnlyEverSet) {
    QByteArray cleared(kImageSize, '\0');
    const std::pair<int, QByteArray> sources[] = {
        {147, bytes({0x80, 0})}, {153, bytes({0x10, 0})}, {161, bytes({0x40, 0})},
        {221, bytes({0, 0x01})}, {222, bytes({0, 0x02})},
    };
    for (const auto& [offset, bits] : sources) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(element(convert({{offset, bytes({0xFF})}}, cleared).image, 0x0204, 1).toHex(), bits.toHex());
        // Only bit 7 counts.
        EXPECT_EQ(element(convert({{offset, bytes({0x7F})}}, cleared).image, 0x0204, 1).toHex(), "0000");
    }
    // A bit the template sets stays set whatever the file says.
    QByteArray allSet(kImageSize, char(0xFF));
    // An all-0xFF template keeps both bytes at 0xFF although the clean file sets no source bit.
    EXPECT_EQ(element(convert({}, allSet).image, 0x0204, 1).toHex(), "ffff");
    // On the 0xEE template, the five set bits raise 0xEE to 0xFE in the first byte and 0xEE to
    // 0xEF in the second, which gives "feef".
    const ZibConversion all = convert({{147, bytes({0x80})}, {153, bytes({0x80})}, {161, bytes({0x80})},
                                       {221, bytes({0x80})}, {222, bytes({0x80})}});
    EXPECT_EQ(element(all.image, 0x0204, 1).toHex(), "feef");
}

TEST(ZibConversion, NibbleTexts) {
    // `full` is the whole text, `converted` is what reaches the image, and `convertible` is false
    // when something had to be dropped. A telephone number loses letters that an alarm code keeps.
    struct Nibbles { QByteArray bytes; ZibTextKind kind; const char* full; const char* converted; bool convertible; };
    const Nibbles cases[] = {
        {bytes({0x12, 0x3B, 0x4A}), ZibTextKind::TelephoneNumber, "123W4", "1234", false},
        {bytes({0x12, 0x3B, 0x4A}), ZibTextKind::AlarmCode, "123W4", "123W4", true},
        {bytes({0xEF, 0x0A}), ZibTextKind::TelephoneNumber, "*#0", "*#0", true},
        {bytes({0xCD, 0xA1}), ZibTextKind::TelephoneNumber, "CT", "", false},
        {bytes({0xA1, 0x23}), ZibTextKind::TelephoneNumber, "", "", true},
        {bytes({0x98, 0x76, 0x54, 0x32, 0x10, 0x98, 0x76, 0x54, 0x32}), ZibTextKind::AlarmCode, "9876543210987654",
         "9876543210987654", true},
        {QByteArray(), ZibTextKind::AlarmCode, "", "", true},
    };
    // A leading end mark gives empty texts that count as convertible. Eight bytes of 0x12 would
    // give "1212121212121212", and the nine-byte case shows texts stopping at sixteen characters.
    for (const Nibbles& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const ZibNibbleText text = decodeZibNibbles(c.bytes, c.kind);
        EXPECT_EQ(text.full, QString(c.full));
        EXPECT_EQ(text.converted, QString(c.converted));
        EXPECT_EQ(text.convertible, c.convertible);
    }
}

// Only sizes of exactly 256 or 512 bytes are accepted.
TEST(ZibConversion, FileSizesAndShortInput) {
    const std::pair<qint64, bool> sizes[] = {{0, false}, {255, false}, {256, true}, {257, false},
                                             {300, false}, {511, false}, {512, true}};
    for (const auto& [size, accepted] : sizes) EXPECT_EQ(isZibFileSize(size), accepted) << size;
    // Bytes missing from a short input read as zero; a short template is filled up.
    const ZibConversion result = convertZib(bytes({0x12, 0x34}), QByteArray(10, '\0'), kAlarmTypes);
    EXPECT_EQ(result.image.size(), kImageSize);
    EXPECT_EQ(element(result.image, 0x0101, 1), bytes({0x34, 0x12}));
}
