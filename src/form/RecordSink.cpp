/*
 * Appends the records that collect builds to a ConfigBuffer and gathers encoding failures instead
 * of stopping. For one id at a time it can swap an element's bytes for stored bytes (keepStored)
 * or merge back spare bits (putBackSpareBits). Both settings are made before that parameter is
 * collected and stay in place until they are replaced.
 */
#include "form/RecordSink.h"

#include <algorithm>

#include "model/ConfigBuffer.h"

namespace orvo {

void RecordSink::append(uint16_t id, uint8_t index, QByteArrayView data) {
    QByteArray stored;
    // Both lookups apply only when the id matches the registered one. A kept element takes
    // precedence over spare bits for the same index.
    const auto kept = id == keptId_ ? kept_.find(index) : kept_.end();
    const auto spare = id == spareId_ ? spare_.find(index) : spare_.end();
    if (kept != kept_.end()) {
        stored = kept->second;
        // The view is repointed to the local copy, which stays alive until appendRecord has read
        // it.
        data = stored;
        // A kept element is used once; erasing it leaves only the elements the rule never appended
        // for appendKeptLeft.
        kept_.erase(kept);
    } else if (spare != spare_.end()) {
        stored = withSpareBits(data, spare->second);
        data = stored;
    }
    // A complete configuration is far below the stream's capacity; should a record ever be
    // refused, the configuration is incomplete and must not be saved or written as it is.
    if (!buffer_.appendRecord(data, id, index))
        fail(id, QString(), QStringLiteral("the configuration stream is full"));
}

void RecordSink::fail(uint16_t id, const QString& control, const QString& reason) {
    failures_.push_back({id, control, reason});
}

void RecordSink::keepStored(uint16_t id, std::map<int, QByteArray> elements) {
    keptId_ = id;
    kept_ = std::move(elements);
}

void RecordSink::putBackSpareBits(uint16_t id, std::map<int, SpareBits> elements) {
    spareId_ = id;
    spare_ = std::move(elements);
}

void RecordSink::appendKeptLeft() {
    // The map is moved out first because append would otherwise look up and erase the entries
    // being iterated.
    const std::map<int, QByteArray> left = std::move(kept_);
    kept_.clear();
    for (const auto& [index, bytes] : left) append(keptId_, uint8_t(index), bytes);
}

// Only failures after the first count that name a control are removed. A failure with an empty
// control, such as the full-stream one from append, stays. Example: with count 2 and five
// failures, only the last three are candidates.
void RecordSink::forgetValueFailuresAfter(size_t count) {
    if (count >= failures_.size()) return;
    const auto valueFailure = [](const EncodingFailure& failure) { return !failure.control.isEmpty(); };
    failures_.erase(std::remove_if(failures_.begin() + qsizetype(count), failures_.end(), valueFailure),
                    failures_.end());
}

}  // namespace orvo
