#pragma once
// What the editor's Write and quick programming share around a write to the unit: the unit's
// answers to the questions before it, asked in the worker, and the read-back after it.

#include <QString>

#include "form/WritePreChecks.h"

namespace orvo {

class ConfigBuffer;
class DeviceLink;
class TransferRunner;
struct WriteRecord;

// The unit's answers to the questions before a write, each one exchange in the worker.
class RunnerQuestions : public UnitQuestions {
public:
    RunnerQuestions(TransferRunner& runner, DeviceLink& link) : runner_(runner), link_(link) {}

    bool supportsServerText() override;
    bool supportsManDown() override;
    bool supportsAreaTracking() override;
    bool readPin(QString& pin) override;
    bool unanswered() const override { return unanswered_; }

private:
    template <typename Probe>
    bool ask(Probe probe);

    TransferRunner& runner_;
    DeviceLink& link_;
    bool unanswered_ = false;
};

// [Setup] VerifyAfterWrite=0 in the value lists turns the read-back off; it is on otherwise.
bool verifyAfterWriteEnabled(const QString& valuesIniPath);

// Reads back in the worker what was written from `buffer` and notes the outcome in `record`.
// True when the unit holds what was sent.
bool readBackWritten(TransferRunner& runner, DeviceLink& link, const ConfigBuffer& buffer, bool pinWritten,
                     WriteRecord& record);
// The lines that follow "write failed" when the read-back found differences or did not complete.
QString readBackFailureText(const WriteRecord& record);

}  // namespace orvo
