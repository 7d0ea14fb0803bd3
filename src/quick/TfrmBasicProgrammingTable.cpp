// Series programming with a table of per-unit values: each unit gets the file with the next row
// of the table set on it (or the row of its serial number), through the editor's controls and
// checks. A unit without a row, or whose row a check refuses, gets nothing and ends the series.

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>

#include "editor/FileDialogs.h"
#include "editor/TfrmMain.h"
#include "form/Controls.h"
#include "form/Prompts.h"
#include "form/RecordNames.h"
#include "form/WritePreChecks.h"
#include "quick/TfrmBasicProgramming.h"
#include "texts/StringTable.h"
#include "unitwindows/UnitAccess.h"

namespace orvo {
namespace {

constexpr int kChooseTable = 20747;
constexpr int kTableTitle = 20748;
constexpr int kTableFilter = 20749;
constexpr int kTableRefused = 20750;
constexpr int kNoRowForSerial = 20757;
constexpr int kTableState = 20760;
constexpr int kNextRow = 20761;
constexpr int kTableUsedUp = 20762;
constexpr int kRowRefused = 20763;
constexpr int kLogName = 20764;
constexpr int kDropTable = 20766;
constexpr uint16_t kPinParameter = 0x0501;

}  // namespace

QHBoxLayout* TfrmBasicProgramming::createSeriesRow() {
    auto* choose = new QPushButton(lookupText(kChooseTable), this);
    choose->setObjectName(QStringLiteral("btnChooseTable"));
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &TfrmBasicProgramming::btnChooseTableClick);
    dropTable_ = new QPushButton(lookupText(kDropTable), this);
    dropTable_->setObjectName(QStringLiteral("btnDropTable"));
    dropTable_->setAutoDefault(false);
    dropTable_->setEnabled(false);
    connect(dropTable_, &QPushButton::clicked, this, &TfrmBasicProgramming::btnDropTableClick);
    tableRow_ = new QLabel(this);
    tableRow_->setObjectName(QStringLiteral("lblTableRow"));
    tableRow_->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->addWidget(seriesBox_);
    row->addWidget(choose);
    row->addWidget(dropTable_);
    row->addStretch();
    return row;
}

void TfrmBasicProgramming::btnChooseTableClick() {
    if (series_.running() || !fileDialogs_) return;
    const QString path = fileDialogs_->chooseFileToOpen(this, lookupText(kTableTitle), lookupText(kTableFilter),
                                                        configDirectory_);
    if (path.isEmpty()) return;
    UnitTable table;
    QString error;
    if (!table.load(path, error)) {
        questions_.ask(PromptKind::Error, formatText(kTableRefused, {QFileInfo(path).fileName(), error}),
                       PromptButtons::Ok);
        return;
    }
    table_ = std::move(table);
    nextRow_ = 1;
    dropTable_->setEnabled(true);
    showNextTableRow();
}

void TfrmBasicProgramming::btnDropTableClick() {
    if (series_.running()) return;
    forgetTable();
}

void TfrmBasicProgramming::forgetTable() {
    table_.reset();
    rowInUse_ = nullptr;
    tableRow_->clear();
    dropTable_->setEnabled(false);
}

void TfrmBasicProgramming::showNextTableRow() {
    if (!table_) return;
    QString text = formatText(kTableState, {QFileInfo(table_->path()).fileName(), table_->rowCount()});
    if (const UnitRow* next = table_->bindsBySerial() ? nullptr : table_->row(nextRow_))
        text += QLatin1Char('\n') + formatText(kNextRow, {unitRowSummary(*next)});
    tableRow_->setText(text);
    growToFit();
}

// A wrapped label asks for more height as its text grows, which a window does not follow by
// itself: it grows here, so nothing of the row shown is cut off.
void TfrmBasicProgramming::growToFit() {
    QLayout* rows = layout();
    if (!rows) return;
    rows->activate();
    const int needed = rows->hasHeightForWidth() ? rows->totalHeightForWidth(width()) : rows->totalSizeHint().height();
    if (height() < needed) resize(width(), needed);
}

bool TfrmBasicProgramming::applyTableRow(const QString& serial) {
    rowInUse_ = nullptr;
    if (!table_) return true;
    const UnitRow* row = nullptr;
    if (table_->bindsBySerial()) {
        row = table_->rowForSerial(serial);
        if (!row) return tableStops(formatText(kNoRowForSerial, {serial}));
    } else {
        row = table_->row(nextRow_);
        if (!row) return tableStops(lookupText(kTableUsedUp));
    }
    tableRow_->setText(formatText(kNextRow, {unitRowSummary(*row)}));
    growToFit();
    if (const auto refusal = orvo::applyUnitRow(editor_.controls(), editor_.editor(), *row))
        return tableStops(formatText(kRowRefused, {unitRowRefusal(*row, *refusal)}));
    rowInUse_ = row;
    return true;
}

// The series ends with the message; nothing is written to the unit attached.
bool TfrmBasicProgramming::tableStops(const QString& message) {
    setStatusText(message);
    questions_.ask(PromptKind::Error, message, PromptButtons::Ok);
    return false;
}

bool TfrmBasicProgramming::rowSetsPin() const {
    if (!rowInUse_) return false;
    for (const auto& [name, value] : rowInUse_->fields)
        if (name == recordName(kPinParameter, 0) && !value.isEmpty()) return true;
    return false;
}

void TfrmBasicProgramming::tableRowWritten() {
    if (!table_ || !rowInUse_) return;
    if (!table_->bindsBySerial()) nextRow_ = rowInUse_->number + 1;
    rowInUse_ = nullptr;
    showNextTableRow();
}

QString TfrmBasicProgramming::configurationLogName() const {
    if (!table_ || !rowInUse_) return configuration_->currentText();
    return formatText(kLogName, {configuration_->currentText(), QFileInfo(table_->path()).fileName(), rowInUse_->number});
}

}  // namespace orvo
