#pragma once
// Where the building of the editor window stands while it is built in steps.

#include <QHash>
#include <QString>
#include <cstddef>

#include "editor/TfrmMain.h"

class QWidget;

namespace orvo {

struct TfrmMain::Building {
    int step = 0;
    Prompts* prompts = nullptr;
    bool polishPages = false;  // built ahead: the pages are polished too
    // The page controls: the next catalogue entry, the pages and group boxes made so far, and the
    // control that the next one follows in the focus order.
    size_t nextItem = 0;
    QHash<QString, QWidget*> containers;
    QWidget* previousInFocus = nullptr;
};

}  // namespace orvo
