#include "settings/WritableFolder.h"

#include <QFile>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#include "settings/PathNames.h"

namespace orvo {

QString makeWritableFolder(const QString& path) {
    const std::filesystem::path folder(QFile::encodeName(path).toStdString());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return QString::fromLocal8Bit(error.message());
    if (!std::filesystem::is_directory(folder, error))
        return QString::fromLocal8Bit(std::make_error_code(std::errc::not_a_directory).message());
    // Permissions, access lists and read-only mounts all show in one real try.
    QTemporaryFile probe(withTrailingSlash(path) + QStringLiteral(".orvo-probe-XXXXXX"));
    if (!probe.open()) return probe.errorString();
    return {};
}

}  // namespace orvo
