#pragma once
// A first start in an empty home: a fresh temporary folder whose data and documents folders the
// program takes through the environment, and start options with the shipped templates.

#include <QDir>
#include <QTemporaryDir>

#include "startup/TfrmSelectProg.h"

namespace orvo::testing {

class EmptyHome {
public:
    EmptyHome() {
        qputenv("ORVO_DATA_ROOT", filePath("data").toUtf8());
        qputenv("ORVO_DOCUMENTS_ROOT", filePath("documents").toUtf8());
        QDir(path()).mkpath("data");
        QDir(path()).mkpath("documents");
    }

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    // Where the program keeps its configurations on a first start.
    QString configFolder() const { return filePath("documents/VASK/ORVO config"); }

    StartupOptions options() const {
        StartupOptions options;
        options.programDir = path();
        options.templateDir = ORVO_DATA_DIR;
        options.versionText = "1.2.3.4";
        return options;
    }

private:
    QTemporaryDir dir_;
};

}  // namespace orvo::testing
