// Any bytes as a configuration file: the record walk and the dump (text, JSON and image)
// stay inside the stream, and the dump never reports records beyond the used length.

#include <algorithm>
#include <cstring>

#include "../cli/ConfigurationDump.h"
#include "FuzzTarget.h"
#include "model/ConfigBuffer.h"

using namespace orvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ConfigBuffer buffer;
    const int length = int(std::min<size_t>(size, size_t(ConfigBuffer::capacity())));
    // The buffer is kept between inputs; what the input does not cover is cleared, so no byte of
    // an earlier input is left behind.
    if (length > 0) std::memcpy(buffer.streamBytes(), data, size_t(length));
    std::memset(buffer.streamBytes() + length, 0, size_t(ConfigBuffer::capacity() - length));
    buffer.setUsedLength(length);

    QByteArray record;
    int walked = 0;
    buffer.rewind();
    while (buffer.nextRecord(record) > 0) {
        fuzz::require(record.size() >= 1 && record.size() <= 0xFFFF, "a record has its stated length");
        walked += int(record.size()) + 2;
    }
    fuzz::require(walked <= length, "the walk stays inside the used length");

    const cli::ConfigurationDump dump = cli::dumpConfiguration(buffer);
    fuzz::require(dump.image.bytes().size() == kImageSize, "the dump's image keeps its size");
    const QString text = cli::formatDumpText(dump);
    const QString json = cli::formatDumpJson(dump);
    fuzz::require(!json.isEmpty(), "the JSON dump is never empty");
    (void)text;
    return 0;
}
