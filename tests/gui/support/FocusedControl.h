#pragma once
// Which control of a window holds the keyboard focus, read from the window itself: under load
// the window may not yet be the application's active one, and the application-wide focus widget
// is then null. A name rather than a pointer, so that a missing focus fails a comparison with a
// readable message instead of crashing the test.

#include <QString>
#include <QWidget>

namespace orvo::testing {

inline QString focusedControlName(const QWidget& window) {
    const QWidget* focused = window.focusWidget();
    return focused ? focused->objectName() : QStringLiteral("(no control of the window has the focus)");
}

}  // namespace orvo::testing
