// orvo-icon: renders the program's icon as the PNG files of the desktop icon theme
// (OUTDIR/hicolor/NxN/apps/orvo-programmer.png). Runs at build time.

#include <QDir>
#include <QSaveFile>
#include <cstdio>

#include "startup/ProgramIcon.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: orvo-icon OUTDIR\n");
        return 64;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int pixels : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = out.filePath(QStringLiteral("hicolor/%1x%1/apps").arg(pixels));
        QSaveFile file(QDir(folder).filePath(QStringLiteral("orvo-programmer.png")));
        if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) ||
            !orvo::programIconImage(pixels).save(&file, "PNG") || !file.commit()) {
            std::fprintf(stderr, "orvo-icon: cannot write %s\n", qPrintable(file.fileName()));
            return 73;
        }
    }
    return 0;
}
