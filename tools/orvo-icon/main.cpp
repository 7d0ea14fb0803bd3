// orvo-icon: renders the program's icon and the icon of its configuration files as the PNG files
// of the desktop icon theme (OUTDIR/hicolor/NxN/apps/orvo-programmer.png and
// OUTDIR/hicolor/NxN/mimetypes/application-x-orvo-config.png). Runs at build time.

#include <QDir>
#include <QSaveFile>
#include <cstdio>

#include "ConfigFileIcon.h"
#include "startup/ProgramIcon.h"

namespace {

bool writeIcon(const QDir& out, const QString& context, const QString& name, const QImage& image) {
    const QString folder = out.filePath(QStringLiteral("hicolor/%1x%1/%2").arg(image.width()).arg(context));
    QSaveFile file(QDir(folder).filePath(name + QStringLiteral(".png")));
    if (QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit())
        return true;
    std::fprintf(stderr, "orvo-icon: cannot write %s\n", qPrintable(file.fileName()));
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: orvo-icon OUTDIR\n");
        return 64;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int pixels : {16, 22, 24, 32, 48, 64, 128, 256}) {
        if (!writeIcon(out, QStringLiteral("apps"), QStringLiteral("orvo-programmer"), orvo::programIconImage(pixels)) ||
            !writeIcon(out, QStringLiteral("mimetypes"), QStringLiteral("application-x-orvo-config"),
                       configFileIconImage(pixels)))
            return 73;
    }
    return 0;
}
