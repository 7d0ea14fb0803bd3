#pragma once
// The simple bindings of the parameter catalogue: one control, one value, one encoding.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "form/EditorContext.h"
#include "form/ParameterCatalogue.h"

namespace orvo {

// Shows the stored bytes in the control.
void applySimple(EditorContext& context, Binding binding, int width, const QString& control,
                 QByteArrayView data);

// The control's value as `width` stored bytes. False, with `reason` set, when the value cannot be
// stored (a list code that does not fit its field).
bool encodeSimple(const EditorContext& context, Binding binding, int width, const QString& control,
                  QByteArray& out, QString& reason);

}  // namespace orvo
