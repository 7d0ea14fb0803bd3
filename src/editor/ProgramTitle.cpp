#include "editor/ProgramTitle.h"

#include <QGuiApplication>

#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kProgramNameId = 10001;
constexpr int kDemoId = 20516;

bool demoRun = false;

}  // namespace

void setProgramTitle(bool demo) {
    demoRun = demo;
    QGuiApplication::setApplicationDisplayName(programTitle());
}

QString programTitle() {
    return demoRun ? lookupText(kProgramNameId) + QStringLiteral(" - ") + lookupText(kDemoId)
                   : lookupText(kProgramNameId);
}

}  // namespace orvo
