#pragma once
// A drop-down list as the value lists see it: entries in order and one selected position.
// The editor's combo boxes and the headless form both implement it.

#include <QString>

namespace orvo {

class ChoiceList {
public:
    virtual ~ChoiceList() = default;

    virtual void clearEntries() = 0;
    virtual void addEntry(const QString& text) = 0;
    virtual int entryCount() const = 0;
    // The entry's text as the list shows it; empty outside the entries.
    virtual QString entryText(int position) const = 0;
    // A position outside the entries (-1 included) leaves the list without selection.
    virtual void selectPosition(int position) = 0;
};

}  // namespace orvo
