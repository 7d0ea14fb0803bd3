/*
 * Keeps a choice list's entries as strings and its selection as a position, where -1 means none;
 * clearing the entries also clears the selection.
 */
#include "form/PlainChoiceList.h"

namespace orvo {

void PlainChoiceList::clearEntries() {
    entries_.clear();
    selected_ = -1;
}

void PlainChoiceList::addEntry(const QString& text) { entries_.append(text); }

int PlainChoiceList::entryCount() const { return int(entries_.size()); }

// QStringList::value gives an empty string for a position outside the list.
QString PlainChoiceList::entryText(int position) const { return entries_.value(position); }

void PlainChoiceList::selectPosition(int position) {
    // An out-of-range position clears the selection rather than keeping the previous one; on an
    // empty list every position does.
    selected_ = (position >= 0 && position < entryCount()) ? position : -1;
}

}  // namespace orvo
