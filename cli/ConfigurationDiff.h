#pragma once
// The field differences of two configurations, as `orvo diff` prints them: both sides go
// through the editor's controls first, so only what would reach a unit counts.

#include <QByteArray>
#include <QStringList>
#include <QTextStream>
#include <memory>
#include <utility>
#include <vector>

#include "ConfigurationInput.h"
#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "form/RecordNames.h"
#include "model/ConfigBuffer.h"

namespace orvo::cli {

// One side of a comparison: its own controls, editor and collected records.
struct DiffSide {
    HeadlessForm form;
    std::unique_ptr<StderrPrompts> prompts;
    std::unique_ptr<ConfigurationEditor> editor;
    ConfigBuffer buffer;
    std::vector<std::pair<RecordKey, QByteArray>> records;  // in the order collect writes them

    explicit DiffSide(QTextStream& err);
    // Collects the applied controls into `records`.
    void collectRecords();
};

// One line per differing field, "NAME: "A" -> "B"", in the order of `a`'s records. `againstUnit`
// leaves out what never reaches a unit.
QStringList fieldDifferences(const DiffSide& a, const DiffSide& b, bool againstUnit);

}  // namespace orvo::cli
