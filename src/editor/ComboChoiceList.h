#pragma once
// A drop-down list of the window as the value lists see it. Adding entries never selects one:
// a list shows no entry until one is selected, as the rules expect.

#include "settings/ChoiceList.h"

class QComboBox;

namespace orvo {

class ComboChoiceList : public ChoiceList {
public:
    explicit ComboChoiceList(QComboBox& box) : box_(box) {}

    void clearEntries() override;
    void addEntry(const QString& text) override;
    int entryCount() const override;
    QString entryText(int position) const override;
    void selectPosition(int position) override;

private:
    QComboBox& box_;
};

}  // namespace orvo
