#include "editor/ComboChoiceList.h"

#include <QComboBox>

namespace orvo {

void ComboChoiceList::clearEntries() { box_.clear(); }

void ComboChoiceList::addEntry(const QString& text) {
    // QComboBox selects the first entry added to an empty list by itself.
    const int selected = box_.currentIndex();
    box_.addItem(text);
    box_.setCurrentIndex(selected);
}

int ComboChoiceList::entryCount() const { return box_.count(); }

QString ComboChoiceList::entryText(int position) const {
    return position >= 0 && position < box_.count() ? box_.itemText(position) : QString();
}

void ComboChoiceList::selectPosition(int position) {
    box_.setCurrentIndex(position >= 0 && position < box_.count() ? position : -1);
}

}  // namespace orvo
