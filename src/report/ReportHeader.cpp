/*
 * Builds the report header's job title, file name and file date from the configuration's file
 * state. All other fields are copied from the previous header.
 */
#include "report/ReportHeader.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>

#include "texts/ProgramLocale.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kReportTitleId = 13901;
constexpr int kReadFromUnitId = 13908;
constexpr int kNewConfigurationId = 15016;

void fill(ReportHeader& header, const QString& shownName, const QString& titleName, bool changed) {
    // For example, a changed "Config.dat" gives the title "<report title> (Config_dat+)" and the
    // file name "Config.dat*".
    header.documentTitle = lookupText(kReportTitleId) + " (" + titleName + (changed ? "+)" : ")");
    header.fileName = shownName + (changed ? "*" : "");
}

}  // namespace

ReportHeader headerForFileState(FileState state, const QString& filePath, bool changed, const ReportHeader& previous) {
    ReportHeader header = previous;
    switch (state) {
    case FileState::FromFile:
    case FileState::SavedAs: {
        const QFileInfo info(filePath);
        QString titleName = info.fileName();
        const qsizetype dot = titleName.lastIndexOf('.');
        // Only the last dot becomes '_', so "a.b.cfg" gives "a_b" nowhere: it gives "a.b_cfg".
        if (dot >= 0) titleName[dot] = '_';
        fill(header, info.fileName(), titleName, changed);
        // A file that no longer exists, or has no valid modification time, leaves the date empty.
        const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
        header.fileDate = modified.isValid() ? shortDate(modified.date()) : QString();
        break;
    }
    case FileState::ReadFromUnit:
        fill(header, lookupText(kReadFromUnitId), lookupText(kReadFromUnitId), changed);
        header.fileDate.clear();
        break;
    case FileState::New:
        fill(header, lookupText(kNewConfigurationId), lookupText(kNewConfigurationId), changed);
        header.fileDate.clear();
        break;
    }
    return header;
}

}  // namespace orvo
