#pragma once
// The program's windows with the editor shown on the default configuration, as the window tests
// of the editor's commands start; and their end, with the save question out of the way.

#include <memory>

#include "editor/FileCommands.h"
#include "editor/TfrmMain.h"
#include "startup/ProgramWindows.h"

namespace orvo::testing {

inline std::unique_ptr<ProgramWindows> showEditorOnDefault(const StartupOptions& options, const ProgramSeams& seams) {
    auto program = std::make_unique<ProgramWindows>(options, seams);
    program->fileCommands().loadDefaultConfiguration();
    program->editor().show();
    return program;
}

inline void closeEditor(std::unique_ptr<ProgramWindows>& program) {
    program->editor().setCloseRequest({});
    program->editor().close();
    program.reset();
}

}  // namespace orvo::testing
