#pragma once
// A choice list held as plain values, for the headless form and the tests.

#include <QString>
#include <QStringList>

#include "settings/ChoiceList.h"

namespace orvo {

class PlainChoiceList : public ChoiceList {
public:
    void clearEntries() override;
    void addEntry(const QString& text) override;
    int entryCount() const override;
    QString entryText(int position) const override;
    void selectPosition(int position) override;

    const QStringList& entries() const { return entries_; }
    // -1 when nothing is selected.
    int selectedPosition() const { return selected_; }

private:
    QStringList entries_;
    int selected_ = -1;
};

}  // namespace orvo
