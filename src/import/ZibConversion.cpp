/*
 * Converts a ZIB unit's settings file into an ORVO device image: Converter reads the file through
 * ZibBytes, where bytes past the end read as zero, and writes into a copy of the template image
 * through ImageTarget, addressed by parameter id and element number. run calls one step per group
 * of settings; each step either overwrites the template's value or leaves it and appends a
 * formatted message through add. The finished image is moved out once, together with the messages,
 * as the ZibConversion.
 */
#include "import/ZibConversion.h"

#include <algorithm>
#include <array>

#include "import/ZibNibbleText.h"
#include "model/ParameterTable.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

// Where the ZIB unit keeps its settings (byte offsets in the file).
constexpr int kTransmitterCodes = 0;
constexpr int kTelephoneNumbers = 16;
constexpr int kNightNumber = 48;
constexpr int kRedirectionNumber = 56;
constexpr int kAlarmCodes = 64;
constexpr int kNightAlarmCode = 96;
constexpr int kRedirectionAlarmCode = 104;
constexpr int kSequences = 112;
constexpr int kCallTypes = 138;
constexpr int kAlarmTypes = 168;
constexpr int kRadioTestMask = 176;
constexpr int kRadioTestValue = 177;
constexpr int kDialAttempts = 180;
constexpr int kRepetitions = 186;
constexpr int kPassiveInterval = 192;
constexpr int kTestInterval = 194;
constexpr int kVolume = 199;
constexpr int kPreCallSignal = 202;
constexpr int kTimeToAnswer = 209;
constexpr int kPauseBetweenEvents = 211;
constexpr int kHandsetAnswer = 217;
// Sequence numbers of the alarm kinds.
constexpr int kSequenceOfAssault = 132;
constexpr int kSequenceOfEmergency = 135;
constexpr int kSequenceOfPassive = 129;
constexpr int kSequenceOfInactivity = 130;

constexpr int kNumberBytes = 8;
constexpr int kCallNumbers = 4;       // A..D; each becomes two ORVO call numbers
constexpr int kZibSequences = 4;
constexpr int kZibSequenceEntries = 4;
constexpr int kOrvoSequenceEntries = 8;
constexpr int kAlarmCodeLength = 12;
constexpr int kTransmitters = 8;

constexpr int kPreCallSignalLimit = 20;
constexpr int kPauseLimit = 60;
// 45 days, the longest interval the unit keeps.
constexpr int kIntervalLimitMinutes = 1080 * 60;

// The sequence entries that name the night-mode and redirection numbers.
constexpr int kNightEntry = 5;
constexpr int kRedirectionEntry = 6;

// Each ZIB byte whose bit 7 activates one alarm type: (file byte, activation byte, bit).
struct ActivationSource {
    int zibByte;
    int activationByte;
    int bit;
};
constexpr std::array<ActivationSource, 5> kActivations{{
    {147, 0, 7},
    {153, 0, 4},
    {161, 0, 6},
    {221, 1, 0},
    {222, 1, 1},
}};

// The sequence-per-group targets (group numbers as the editor counts them, from 1).
struct GroupSource {
    int group;
    int zibByte;
};
constexpr std::array<GroupSource, 9> kGroupSequences{{
    {1, 128}, {2, 128}, {3, 128}, {4, 129}, {5, 129}, {6, 129}, {7, 130}, {8, 131}, {11, 134},
}};
constexpr int kAssaultGroup = 9;
constexpr int kPassiveGroup = 12;

// Zero-based index to letter: 0 gives "A", 3 gives "D".
QString letterOf(int number) { return QString(QChar(u'A' + number)); }

// The ZIB file's bytes; past its end every byte reads as zero.
class ZibBytes {
public:
    explicit ZibBytes(QByteArrayView bytes) : bytes_(bytes) {}
    uint8_t at(int offset) const { return offset < bytes_.size() ? uint8_t(bytes_[offset]) : 0; }
    // Always returns `length` bytes, zero-filled past the file's end, so the decoders never see a
    // short slice.
    QByteArray slice(int offset, int length) const {
        QByteArray out(length, '\0');
        for (int i = 0; i < length; ++i) out[i] = char(at(offset + i));
        return out;
    }
    bool bit7(int offset) const { return (at(offset) & 0x80) != 0; }

private:
    QByteArrayView bytes_;
};

// Writes into parameter elements of the device image; element numbers count from 1.
class ImageTarget {
public:
    // Resizing pads a short template with zeros and cuts a longer one to kImageSize.
    explicit ImageTarget(QByteArrayView templateImage) : image_(templateImage.toByteArray()) {
        image_.resize(kImageSize, '\0');
    }

    // `element` counts from 1 and `at` is a byte offset inside it; data longer than the room left
    // is cut, and an unknown id or a negative offset writes nothing.
    void write(uint16_t id, int element, QByteArrayView data, int at = 0) {
        ParamRow row;
        if (!getRow(id, row)) return;
        const int offset = elementOffset(row, element - 1);
        const int length = std::min<int>(int(data.size()), row.elementSize - at);
        if (offset < 0 || length <= 0) return;
        std::copy_n(data.data(), length, image_.begin() + offset + at);
    }
    void writeByte(uint16_t id, int element, uint8_t value) { write(id, element, QByteArray(1, char(value))); }
    void writeWord(uint16_t id, int element, uint16_t value) {
        // Low byte first.
        const char bytes[2] = {char(value & 0xFF), char(value >> 8)};
        write(id, element, QByteArrayView(bytes, 2));
    }
    // `byte` counts from the row's start and must lie inside one element; unknown ids and bytes
    // outside it are ignored.
    void setBit(uint16_t id, int byte, int bit) {
        ParamRow row;
        if (!getRow(id, row) || byte >= row.elementSize) return;
        image_[row.offset + byte] = char(uint8_t(image_[row.offset + byte]) | (1u << bit));
    }
    // Moves the image out, leaving image_ empty, so it is called once, at the end of run.
    QByteArray take() { return std::move(image_); }

private:
    QByteArray image_;
};

// Latin-1 plus a zero byte; when the text fills the element, write cuts the terminator off with
// the excess.
QByteArray withTerminator(const QString& text) { return text.toLatin1() + QByteArray(1, '\0'); }

// Minutes for an interval code of the ZIB file; `exceeded` gets the hours asked for when the
// code asks for more than the unit keeps.
int intervalMinutes(uint8_t code, int& exceededHours) {
    exceededHours = 0;
    if (code <= 100) return code * 60;
    if (code <= 145) return (code - 100) * 1440;
    if (code <= 200) {
        exceededHours = (code - 100) * 24;
        return kIntervalLimitMinutes;
    }
    return code - 200;
}

class Converter {
public:
    Converter(QByteArrayView zib, QByteArrayView templateImage, const ZibAlarmTypes& alarmTypes)
        : zib_(zib), target_(templateImage), alarmTypes_(alarmTypes) {}

    // The messages appear in the order of these steps.
    ZibConversion run() {
        transmitterCodes();
        alarmTypes();
        radioTest();
        target_.writeByte(0x0203, 1, zib_.at(kRepetitions));
        telephoneNumbers();
        unreachableNumbers();
        alarmCodes();
        unreachableAlarmCodes();
        callTypes();
        dialAttempts();
        sequences();
        groupSequences();
        target_.writeByte(0x0402, 1, zib_.at(kHandsetAnswer));
        volume();
        interval(0x050D, kPassiveInterval, 15412);
        interval(0x050E, kTestInterval, 15413);
        target_.writeByte(0x050F, 1, std::min<int>(zib_.at(kPreCallSignal), kPreCallSignalLimit));
        target_.writeWord(0x0510, 1, zib_.at(kTimeToAnswer));
        target_.writeByte(0x0511, 1, std::min<int>(zib_.at(kPauseBetweenEvents), kPauseLimit));
        activations();
        return {target_.take(), messages_};
    }

private:
    // Formats the text with this id from the string table with the arguments, one message line per
    // call.
    void add(int id, std::initializer_list<QVariant> arguments) { messages_ << formatText(id, arguments); }

    void transmitterCodes() {
        for (int n = 1; n <= kTransmitters; ++n) {
            // The two bytes are swapped: transmitter 1 takes file byte 1 then byte 0, transmitter
            // 8 bytes 15 then 14.
            const char code[2] = {char(zib_.at(kTransmitterCodes + 2 * n - 1)),
                                  char(zib_.at(kTransmitterCodes + 2 * n - 2))};
            target_.write(0x0101, n, QByteArrayView(code, 2));
        }
    }

    void alarmTypes() {
        for (int n = 1; n <= kTransmitters; ++n) {
            const uint8_t type = zib_.at(kAlarmTypes + n - 1);
            // A code the value lists do not name leaves the template's value in place and is
            // reported.
            if (alarmTypes_.count(type))
                target_.writeByte(0x0102, n, type);
            else
                add(15402, {n, int(type)});
        }
    }

    void radioTest() {
        const uint8_t mask = zib_.at(kRadioTestMask);
        for (int n = 1; n <= kTransmitters; ++n)
            target_.writeByte(0x0105, n, (mask >> (n - 1)) & 1 ? zib_.at(kRadioTestValue) : 0);
    }

    void telephoneNumbers() {
        for (int i = 0; i < kCallNumbers; ++i) {
            // Number i sits at 16 + 8i and goes to both ORVO numbers 2i+1 and 2i+2: B (i = 1)
            // reads bytes 24 to 31 and fills elements 3 and 4.
            const ZibNibbleText number =
                decodeZibNibbles(zib_.slice(kTelephoneNumbers + kNumberBytes * i, kNumberBytes),
                                 ZibTextKind::TelephoneNumber);
            target_.write(0x0301, 2 * i + 1, withTerminator(number.converted));
            target_.write(0x0301, 2 * i + 2, withTerminator(number.converted));
            // An inexact conversion is still written, and the full text is reported beside it.
            if (!number.convertible) add(15403, {letterOf(i), number.full});
        }
    }

    QString fullText(int offset) const {
        return decodeZibNibbles(zib_.slice(offset, kNumberBytes), ZibTextKind::TelephoneNumber).full;
    }

    // The night and redirection numbers have no counterpart; any that is not empty is only
    // reported.
    void unreachableNumbers() {
        if (const QString night = fullText(kNightNumber); !night.isEmpty()) add(15404, {night});
        if (const QString redirection = fullText(kRedirectionNumber); !redirection.isEmpty())
            add(15405, {redirection});
    }

    void alarmCodes() {
        for (int i = 0; i < kCallNumbers; ++i) {
            const ZibNibbleText code =
                decodeZibNibbles(zib_.slice(kAlarmCodes + kNumberBytes * i, kNumberBytes), ZibTextKind::AlarmCode);
            // Kept to 12 characters; a longer code is reported with its full text.
            const QByteArray kept = withTerminator(code.converted.left(kAlarmCodeLength));
            target_.write(0x0302, 2 * i + 1, kept);
            target_.write(0x0302, 2 * i + 2, kept);
            if (code.full.size() > kAlarmCodeLength) add(15406, {letterOf(i), code.full});
        }
    }

    void unreachableAlarmCodes() {
        if (const QString night = fullText(kNightAlarmCode); !night.isEmpty()) add(15407, {night});
        if (const QString redirection = fullText(kRedirectionAlarmCode); !redirection.isEmpty())
            add(15408, {redirection});
    }

    // Call types of numbers A to C; D's is not taken over.
    void callTypes() {
        // Types 1–3, 6–13 and 16–18 share one setting, type 4 has its own, and any other type
        // leaves the template's values.
        for (int i = 0; i < 3; ++i) {
            const uint8_t type = zib_.at(kCallTypes + i);
            if ((type >= 1 && type <= 3) || (type >= 6 && type <= 13) || (type >= 16 && type <= 18)) {
                target_.writeByte(0x0303, 2 * i + 1, 1);
                target_.writeByte(0x0305, 2 * i + 1, 1);
                target_.writeByte(0x0303, 2 * i + 2, 2);
            } else if (type == 4) {
                target_.writeByte(0x0303, 2 * i + 1, 2);
                target_.writeByte(0x0305, 2 * i + 1, 0);
                target_.writeByte(0x0301, 2 * i + 2, 0);
            }
        }
    }

    void dialAttempts() {
        // Each ZIB attempt count serves both ORVO numbers made from it: elements 1 and 2 read byte
        // 180, elements 7 and 8 byte 183.
        for (int element = 1; element <= 2 * kCallNumbers; ++element)
            target_.writeByte(0x0304, element, zib_.at(kDialAttempts + (element - 1) / 2));
    }

    void sequences() {
        for (int s = 1; s <= kZibSequences; ++s) {
            QByteArray entries;
            QString full;
            bool unreachable = false;
            for (int e = 0; e < kZibSequenceEntries; ++e) {
                // Sequence s reads four bytes from 112 + 4(s-1), so sequence 2 reads bytes 116 to
                // 119.
                const uint8_t entry = zib_.at(kSequences + kZibSequenceEntries * (s - 1) + e);
                // Number k becomes ORVO numbers 2k-1 and 2k: entry 3 (C) adds 5 and 6, so four
                // valid entries fill all eight places.
                if (entry >= 1 && entry <= kCallNumbers) {
                    entries += char(2 * entry - 1);
                    entries += char(2 * entry);
                    full += letterOf(entry - 1);
                } else if (entry == kNightEntry || entry == kRedirectionEntry) {
                    unreachable = true;
                    full += entry == kNightEntry ? u'N' : u'V';
                } else {
                    full += u'-';
                }
            }
            // With fewer than eight places one zero is added after the last.
            if (entries.size() < kOrvoSequenceEntries) entries += '\0';
            target_.write(0x0202, s, entries);
            // `full` spells all four entries, N for night, V for redirection and a dash for an
            // empty or unknown entry, as in "AN--".
            if (unreachable) add(15409, {s, full});
        }
    }

    void groupSequences() {
        // Groups 1–3 all read byte 128 and groups 4–6 byte 129, so they share their sequence.
        for (const GroupSource& source : kGroupSequences) target_.writeByte(0x0201, source.group, zib_.at(source.zibByte));
        const uint8_t assault = zib_.at(kSequenceOfAssault);
        const uint8_t emergency = zib_.at(kSequenceOfEmergency);
        // The ORVO group 9 has one sequence for both alarms; a differing pair leaves the
        // template's value and is reported with both numbers.
        if (assault == emergency)
            target_.writeByte(0x0201, kAssaultGroup, assault);
        else
            add(15410, {int(assault), int(emergency)});
        const uint8_t passive = zib_.at(kSequenceOfPassive);
        const uint8_t inactivity = zib_.at(kSequenceOfInactivity);
        if (passive == inactivity)
            target_.writeByte(0x0201, kPassiveGroup, passive);
        else
            add(15411, {int(passive), int(inactivity)});
    }

    // Volumes 1..3 of the ZIB unit are steps 1, 3 and 5 of the ORVO; anything else keeps the template's.
    void volume() {
        const uint8_t level = zib_.at(kVolume);
        // Level 2 becomes step 3.
        if (level >= 1 && level <= 3) target_.writeByte(0x0503, 1, uint8_t(2 * level - 1));
    }

    void interval(uint16_t id, int zibByte, int exceededMessage) {
        int exceededHours = 0;
        target_.writeWord(id, 1, uint16_t(intervalMinutes(zib_.at(zibByte), exceededHours)));
        if (exceededHours > 0) add(exceededMessage, {exceededHours});
    }

    // Bits are only ever set: an alarm type the template activates stays active.
    void activations() {
        for (const ActivationSource& source : kActivations) {
            // Bit 7 of the file byte sets the given bit: byte 221 with bit 7 set sets bit 0 of
            // activation byte 1.
            if (zib_.bit7(source.zibByte)) target_.setBit(0x0204, source.activationByte, source.bit);
        }
    }

    ZibBytes zib_;
    ImageTarget target_;
    const ZibAlarmTypes& alarmTypes_;
    QStringList messages_;
};

}  // namespace

// Exactly 256 or 512; a longer file counts only when the caller read at most 512 of its bytes.
bool isZibFileSize(qint64 bytesRead) { return bytesRead == kZibSettingsSize || bytesRead == kZibLongSize; }

ZibConversion convertZib(QByteArrayView zib, QByteArrayView templateImage, const ZibAlarmTypes& alarmTypes) {
    return Converter(zib, templateImage, alarmTypes).run();
}

}  // namespace orvo
