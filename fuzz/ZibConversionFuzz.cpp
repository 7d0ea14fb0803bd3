// Any bytes as a ZIB file, converted over two different templates: the image keeps its size,
// only the settings a ZIB file has are written (every other byte is the template's), the
// activation bits are only ever set, limited values stay in their limits, bytes past the
// first 256 change nothing, and every message is one line of the import's own texts, in the
// order the conversion makes them.

#include <QByteArray>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <map>

#include "FuzzTarget.h"
#include "import/ZibConversion.h"
#include "model/ParameterTable.h"
#include "texts/StringTable.h"

using namespace orvo;

namespace {

// The alarm types the value lists are taken to name.
const ZibAlarmTypes kAlarmTypes = {1, 2, 3, 4, 5, 6, 9, 12, 17};

// The parameters a ZIB file has a counterpart for.
constexpr std::array<uint16_t, 19> kTargets = {0x0101, 0x0102, 0x0105, 0x0201, 0x0202, 0x0203, 0x0204,
                                               0x0301, 0x0302, 0x0303, 0x0304, 0x0305, 0x0402, 0x0503,
                                               0x050D, 0x050E, 0x050F, 0x0510, 0x0511};
constexpr int kFirstMessage = 15402;
constexpr int kLastMessage = 15413;

// Made once: the conversion gets them as const and copies what it changes.
const QByteArray& zeroTemplate() {
    static const QByteArray image(kImageSize, '\0');
    return image;
}

const QByteArray& patternTemplate() {
    static const QByteArray image = [] {
        QByteArray made(kImageSize, '\0');
        for (int i = 0; i < kImageSize; ++i) made[i] = char((i * 151 + 7) & 0xFF);
        return made;
    }();
    return image;
}

// The rows the checks look at, found once rather than on every look.
ParamRow rowOf(uint16_t id) {
    static std::map<uint16_t, ParamRow> rows;
    const auto known = rows.find(id);
    if (known != rows.end()) return known->second;
    ParamRow row;
    fuzz::require(getRow(id, row), "every row the checks name exists");
    rows.emplace(id, row);
    return row;
}

// Image bytes the conversion may write.
std::array<bool, kImageSize> targetBytes() {
    std::array<bool, kImageSize> mask{};
    for (uint16_t id : kTargets) {
        const ParamRow row = rowOf(id);
        for (int k = 0; k < row.count; ++k) {
            const int offset = elementOffset(row, k);
            fuzz::require(offset >= 0 && offset + row.elementSize <= kImageSize, "every target lies in the image");
            for (int i = 0; i < row.elementSize; ++i) mask[size_t(offset + i)] = true;
        }
    }
    return mask;
}

uint8_t byteOf(const QByteArray& image, uint16_t id, int element = 1, int at = 0) {
    return uint8_t(image[elementOffset(rowOf(id), element - 1) + at]);
}

int wordOf(const QByteArray& image, uint16_t id) { return byteOf(image, id, 1, 0) | byteOf(image, id, 1, 1) << 8; }

// The text ids the message patterns stand for, each a whole line with its placeholders filled.
const std::map<int, QRegularExpression>& messagePatterns() {
    static const std::map<int, QRegularExpression> patterns = [] {
        std::map<int, QRegularExpression> made;
        for (int id = kFirstMessage; id <= kLastMessage; ++id) {
            QStringList parts = lookupText(id).split(QStringLiteral("%s"));
            for (QString& part : parts) part = QRegularExpression::escape(part);
            made[id] = QRegularExpression(QRegularExpression::anchoredPattern(parts.join(QStringLiteral("[0-9A-Z*#-]+"))));
        }
        return made;
    }();
    return patterns;
}

// The id of the text the message was made from; 0 for a message that is none of them.
int messageId(const QString& message) {
    int found = 0;
    for (const auto& [id, pattern] : messagePatterns()) {
        if (!pattern.match(message).hasMatch()) continue;
        fuzz::require(found == 0, "a message fits exactly one text");
        found = id;
    }
    return found;
}

void checkMessages(const QStringList& messages, const QByteArray& zib) {
    int previous = 0;
    std::map<int, int> counts;
    for (const QString& message : messages) {
        fuzz::require(!message.contains(QLatin1Char('\n')) && !message.contains(QLatin1Char('\r')),
                      "a message is one line");
        const int id = messageId(message);
        fuzz::require(id != 0, "a message is one of the import's texts with its values filled in");
        fuzz::require(id >= previous, "messages come in the order of the conversion");
        previous = id;
        ++counts[id];
    }
    // Eight transmitters, four call numbers, four alarm codes, four sequences; the rest once.
    const std::map<int, int> most = {{15402, 8}, {15403, 4}, {15406, 4}, {15409, 4}};
    for (const auto& [id, count] : counts) {
        const auto limit = most.find(id);
        fuzz::require(count <= (limit == most.end() ? 1 : limit->second), "no setting is named twice");
    }
    int undefinedTypes = 0;
    for (int n = 0; n < 8; ++n) undefinedTypes += kAlarmTypes.count(uint8_t(zib[168 + n])) == 0;
    fuzz::require(counts[15402] == undefinedTypes, "each alarm type the value lists lack is named");
}

void checkImage(const ZibConversion& result, const QByteArray& templateImage, const QByteArray& zib) {
    const QByteArray& image = result.image;
    fuzz::require(image.size() == kImageSize, "the image keeps its size");
    static const std::array<bool, kImageSize> targets = targetBytes();
    for (int i = 0; i < kImageSize; ++i) {
        if (!targets[size_t(i)]) fuzz::require(image[i] == templateImage[i], "bytes without a ZIB setting keep the template's");
    }
    const ParamRow activations = rowOf(0x0204);
    for (int i = 0; i < activations.elementSize; ++i) {
        const uint8_t before = uint8_t(templateImage[activations.offset + i]);
        fuzz::require((uint8_t(image[activations.offset + i]) & before) == before, "activation bits are only set");
    }
    for (int n = 1; n <= 8; ++n) {
        const uint8_t type = uint8_t(zib[167 + n]);
        const uint8_t expected = kAlarmTypes.count(type) ? type : byteOf(templateImage, 0x0102, n);
        fuzz::require(byteOf(image, 0x0102, n) == expected, "an alarm type is taken over only when it is defined");
    }
    fuzz::require(byteOf(image, 0x050F) <= 20, "the pre-call signal stays within 20");
    fuzz::require(byteOf(image, 0x0511) <= 60, "the pause between events stays within 60");
    fuzz::require(wordOf(image, 0x050D) <= 64800 && wordOf(image, 0x050E) <= 64800, "intervals stay within 45 days");
    const uint8_t volume = byteOf(image, 0x0503);
    fuzz::require(volume == 1 || volume == 3 || volume == 5 || volume == byteOf(templateImage, 0x0503),
                  "the volume is a step of the unit or the template's");
    for (int k = 1; k <= 8; ++k) {
        const QByteArray code = QByteArray(image.constData() + elementOffset(rowOf(0x0302), k - 1), rowOf(0x0302).elementSize);
        const qsizetype end = code.indexOf('\0');
        fuzz::require(end >= 0 && end <= 12, "an alarm code holds at most 12 characters and its end");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(std::min<size_t>(size, kZibLongSize)));
    // Bytes a short file lacks read as zero.
    const QByteArray settings = file.left(kZibSettingsSize).leftJustified(kZibSettingsSize, '\0');

    const QByteArray& zero = zeroTemplate();
    const QByteArray& pattern = patternTemplate();
    const ZibConversion overZero = convertZib(file, zero, kAlarmTypes);
    const ZibConversion overPattern = convertZib(file, pattern, kAlarmTypes);
    checkImage(overZero, zero, settings);
    checkImage(overPattern, pattern, settings);
    checkMessages(overZero.messages, settings);
    fuzz::require(overPattern.messages == overZero.messages, "the messages depend on the ZIB file alone");

    const ZibConversion firstPart = convertZib(settings, pattern, kAlarmTypes);
    fuzz::require(firstPart.image == overPattern.image && firstPart.messages == overPattern.messages,
                  "bytes past the first 256 change nothing");
    return 0;
}
