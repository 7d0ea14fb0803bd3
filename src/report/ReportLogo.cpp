#include "report/ReportLogo.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace orvo {

QString findLogoFile(const QString& programDir, const QString& logoName) {
    const QDir dir(programDir);
    for (const QString& name : {logoName, QStringLiteral("Rezuvore.dir")}) {
        if (name.isEmpty()) continue;
        const QString path = dir.filePath(name);
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

bool loadLogo(const QString& path, QImage& logo) {
    logo = QImage();
    if (path.isEmpty()) return true;
    // By content, not by name: the fallback name has no picture extension.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    logo = reader.read();
    return !logo.isNull();
}

}  // namespace orvo
