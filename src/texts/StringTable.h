#pragma once
// Every text the user sees, looked up by its id.

#include <QString>
#include <QVariant>
#include <initializer_list>

namespace orvo {

// The entry's text, or an empty text for an id without an entry.
QString lookupText(int id);

// The entry's text with each "%s" and "%d" replaced, left to right, by the next argument
// (a text, or an integer written in decimal). Missing arguments leave their placeholder empty.
QString formatText(int id, std::initializer_list<QVariant> arguments);

}  // namespace orvo
