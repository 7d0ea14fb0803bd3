#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"
#include "support/FileSizeLimit.h"

using namespace orvo;
using orvo::testing::FileSizeLimit;

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray result;
    for (int v : values) result.append(char(v));
    return result;
}

QByteArray imageAt(const ConfigBuffer& buffer, int offset, int length) {
    QByteArray out;
    buffer.image().read(offset, length, out);
    return out;
}

void writeBytes(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

}  // namespace

TEST(ConfigBuffer, AppendValueBuildsTheRecordAndCopiesItIntoTheImage) {
    ConfigBuffer buffer;
    buffer.reset();
    ASSERT_TRUE(buffer.appendValue(bytes({0x05}), 0x0203));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer.streamBytes()), 10),
              bytes({'O', 'V', 0x04, 0x00, 0x03, 0x02, 0x00, 0x05, 0xFF, 0xFF}));
    EXPECT_EQ(buffer.usedLength(), 8);
    EXPECT_EQ(buffer.recordCount(), 1);
    EXPECT_EQ(imageAt(buffer, 140, 1), bytes({0x05}));
}

TEST(ConfigBuffer, ElementIndexPlacesTheDataByStride) {
    ConfigBuffer buffer;
    buffer.reset();
    buffer.appendRecord(bytes({0x34, 0x12}), 0x0101, 3);
    EXPECT_EQ(imageAt(buffer, 16, 2), bytes({0x34, 0x12}));
    buffer.appendRecord(bytes({0x07}), 0x0102, 0);
    EXPECT_EQ(imageAt(buffer, 2, 1), bytes({0x07})) << "index 0 lands on element 1's place";

    const QByteArray before = buffer.image().bytes();
    buffer.appendRecord(bytes({0x21, 0x05, 0x00}), kVersionRecordId, 0);
    buffer.appendRecord(bytes({0x00}), kEndRecordId, 0);
    buffer.appendRecord(bytes({0x01}), 0x4711, 0);
    EXPECT_EQ(buffer.image().bytes(), before) << "records without a row leave the image alone";
    // A damaged index would reach past the image: the stream takes it, the image does not.
    EXPECT_TRUE(buffer.appendRecord(QByteArray(40, 'x'), 0x0301, 255));
    EXPECT_EQ(buffer.image().bytes(), before);
}

TEST(ConfigBuffer, AppendStopsAtTheCapacityBoundary) {
    ConfigBuffer buffer;
    buffer.reset();
    // 2 magic bytes + 16 records of 255 data bytes (260 each) = 4162 > 4096: fill exactly.
    const int fullRecords = (ConfigBuffer::kCapacity - 2) / 260;  // 15 records, 3902 bytes
    for (int i = 0; i < fullRecords; ++i) ASSERT_TRUE(buffer.appendValue(QByteArray(255, 'a'), 0x4000));
    const int left = ConfigBuffer::kCapacity - buffer.usedLength();  // 194
    const int count = buffer.recordCount();
    EXPECT_FALSE(buffer.appendValue(QByteArray(left - 4, 'b'), 0x4000)) << "one byte too long";
    EXPECT_EQ(buffer.recordCount(), count);
    EXPECT_TRUE(buffer.appendValue(QByteArray(left - 5, 'b'), 0x4000)) << "ends exactly at 4096";
    EXPECT_EQ(buffer.usedLength(), ConfigBuffer::kCapacity);
    EXPECT_FALSE(buffer.appendValue(QByteArray(), 0x4000));
    EXPECT_FALSE(buffer.appendValue(QByteArray(256, 'c'), 0x4000)) << "no record holds more than 255";
}

TEST(ConfigBuffer, WalkReturnsRecordsAndStopsAtTheEnd) {
    ConfigBuffer buffer;
    buffer.reset();
    buffer.appendValue(bytes({0x21, 0x05, 0x00}), kVersionRecordId);
    buffer.appendRecord(bytes({0xAB, 0x12}), 0x0101, 2);
    buffer.appendValue(bytes({0x00}), kEndRecordId);
    buffer.rewind();
    QByteArray record;
    ASSERT_EQ(buffer.nextRecord(record), 6);
    EXPECT_EQ(record, bytes({0x01, 0x00, 0x00, 0x21, 0x05, 0x00}));
    ASSERT_EQ(buffer.nextRecord(record), 5);
    EXPECT_EQ(record, bytes({0x01, 0x01, 0x02, 0xAB, 0x12}));
    ASSERT_EQ(buffer.nextRecord(record), 4);
    EXPECT_EQ(buffer.nextRecord(record), 0);
    EXPECT_EQ(buffer.cursor(), buffer.usedLength());
}

TEST(ConfigBuffer, DamagedRecordsEndTheWalk) {
    struct Case { const char* what; QByteArray stream; bool damaged; };
    const Case cases[] = {
        {"zero length ends the stream", bytes({'O', 'V', 0x00, 0x00, 0x04, 0x00, 0x01, 0x02, 0x00, 0x05}), false},
        {"too short for id and index", bytes({'O', 'V', 0x02, 0x00, 0x01, 0x02}), true},
        {"passes the used length", bytes({'O', 'V', 0x09, 0x00, 0x01, 0x02, 0x00, 0x05}), true},
        {"larger than the record buffer", bytes({'O', 'V', 0x03, 0x01}) + QByteArray(300, '\0'), true},
        {"length field cut off", bytes({'O', 'V', 0x04}), true},
        {"one byte only", bytes({'O'}), false},
    };
    for (const Case& c : cases) {
        ConfigBuffer buffer;
        std::copy(c.stream.begin(), c.stream.end(), buffer.streamBytes());
        buffer.setUsedLength(int(c.stream.size()));
        buffer.rewind();
        QByteArray record;
        EXPECT_EQ(buffer.nextRecord(record), 0) << c.what;
        EXPECT_EQ(buffer.nextRecord(record), 0) << c.what << ": stays at the end";
        EXPECT_EQ(buffer.walkHitDamage(), c.damaged) << c.what;
    }
}

TEST(ConfigFile, ReadsWholeFilesAndTheFirst4096BytesOfLongerOnes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.Orvo");
    struct Case { int size; int expected; };
    for (const Case& c : {Case{1, 1}, Case{2533, 2533}, Case{4096, 4096}, Case{5000, 4096}}) {
        QByteArray content(c.size, '\0');
        for (int i = 0; i < c.size; ++i) content[i] = char(i % 251 + 1);
        writeBytes(path, content);
        ConfigBuffer buffer;
        std::fill(buffer.streamBytes(), buffer.streamBytes() + 4096, 0xEE);
        ASSERT_EQ(readConfigFile(path, buffer), c.expected) << c.size;
        EXPECT_EQ(buffer.usedLength(), c.expected);
        EXPECT_EQ(buffer.stream(), content.left(c.expected));
        EXPECT_EQ(buffer.streamBytes()[4095], c.size >= 4096 ? uint8_t(content[4095]) : 0)
            << "the rest of the stream is zeroed";
    }
}

TEST(ConfigFile, MissingOrUnreadableFilesReadAsNothing) {
    QTemporaryDir dir;
    ConfigBuffer buffer;
    EXPECT_EQ(readConfigFile(dir.filePath("missing.Orvo"), buffer), 0);
    EXPECT_EQ(readConfigFile(dir.path(), buffer), 0) << "a folder is not a file";
    writeBytes(dir.filePath("empty.Orvo"), {});
    EXPECT_EQ(readConfigFile(dir.filePath("empty.Orvo"), buffer), 0);
    EXPECT_EQ(buffer.usedLength(), 0);
}

TEST(ConfigFile, WriteRoundTripsAndAFailedWriteKeepsThePreviousFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("b.Orvo");
    ConfigBuffer buffer;
    buffer.reset();
    buffer.appendRecord(bytes({0x34, 0x12}), 0x0101, 1);
    ASSERT_TRUE(writeConfigFile(path, buffer));
    ConfigBuffer again;
    ASSERT_EQ(readConfigFile(path, again), buffer.usedLength());
    EXPECT_EQ(again.stream(), buffer.stream());

    // The disk refuses the new content half-way (file size limit): the old file stays whole.
    const QByteArray previous = again.stream();
    buffer.appendValue(QByteArray(40, 'z'), 0x0502);
    QString error;
    {
        FileSizeLimit limit(20);
        EXPECT_FALSE(writeConfigFile(path, buffer, &error));
    }
    EXPECT_EQ(error, QString::fromLocal8Bit(strerror(EFBIG))) << "the system's reason";
    ASSERT_EQ(readConfigFile(path, again), previous.size());
    EXPECT_EQ(again.stream(), previous);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"b.Orvo"}) << "no temporary file left";
    EXPECT_FALSE(writeConfigFile(dir.filePath("no/such/folder/c.Orvo"), buffer, &error));
    EXPECT_EQ(error, QString::fromLocal8Bit(strerror(ENOENT)));
}
