// How long the window's thread stays away from its event loop while a technician logs in, reads
// a unit and writes it back: orvo-sim --paced on a pseudo-terminal, reached through the real
// serial code, and the program's own windows offscreen. A heartbeat timer of 1 ms notes the
// largest gap between two of its ticks in each phase; a gap is a time the windows could not
// paint or take a click. Login has two phases: from the click on "Profi Programmierung" while the
// password is typed (kTypingMs), and from Enter until the editor has been painted and has
// settled (the password check, what is left of the editor's build, its first paint and the
// second one that follows it); beside them the time from Enter to the editor's first paint.
// Run by hand:
//   cmake -B build -DORVO_BUILD_BENCH=ON && cmake --build build --target orvo_ui_stall_bench
//   build/orvo_ui_stall_bench

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "editor/TfrmMain.h"
#include "form/Prompts.h"
#include "startup/ProgramWindows.h"
#include "startup/TfrmPassword.h"
#include "texts/StringTable.h"
#include "unitwindows/DeviceCommands.h"

using namespace orvo;

namespace {

constexpr double kLoginStallGoalMs = 16;  // one frame
constexpr double kEnterToPaintedGoalMs = 100;
constexpr double kTransferGoalMs = 5;
// Four digits and Enter take a technician at least this long.
constexpr qint64 kTypingMs = 400;
constexpr int kSettlingMs = 100;
constexpr int kReadDone = 13805;
constexpr int kWrittenAndRebooting = 15003;

// The technician's answers: Yes to every question before a write, the unit keeps its PIN.
class AnsweringPrompts : public Prompts {
public:
    PromptAnswer ask(PromptKind, const QString&, PromptButtons buttons) override {
        switch (buttons) {
        case PromptButtons::YesNo:
            return PromptAnswer::Yes;
        case PromptButtons::YesNoCancel:
            return PromptAnswer::No;
        default:
            return PromptAnswer::Ok;
        }
    }
};

// The largest gap between two ticks of a 1 ms timer since the last reset.
class Heartbeat {
public:
    Heartbeat() {
        timer_.setInterval(1);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            worstNs_ = std::max(worstNs_, sinceTick_.nsecsElapsed());
            sinceTick_.start();
        });
        timer_.start();
        sinceTick_.start();
    }
    void reset() {
        worstNs_ = 0;
        sinceTick_.start();
    }
    // The worst gap beyond the timer's own millisecond.
    double worstStallMs() const { return std::max(0.0, double(std::max(worstNs_, sinceTick_.nsecsElapsed())) / 1e6 - 1); }

private:
    QTimer timer_;
    QElapsedTimer sinceTick_;
    qint64 worstNs_ = 0;
};

// Answers the windows that wait for the technician: the password, typed for kTypingMs before
// Enter (`entered` is called just before), and the unit's clock.
void answerDialogs(QElapsedTimer& passwordShown, const std::function<void()>& entered) {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    if (dialog->objectName() == QLatin1String("frmPassword")) {
        if (!passwordShown.isValid()) passwordShown.start();
        if (passwordShown.elapsed() < kTypingMs) return;
        dialog->findChild<QLineEdit*>(QStringLiteral("edtPassword"))->setText(QStringLiteral("7049"));
        entered();
        dialog->accept();
    } else if (dialog->objectName() == QLatin1String("frmSetDateTime")) {
        dialog->reject();
    }
}

QString startEmulator(QProcess& sim) {
    sim.start(QStringLiteral(ORVO_SIM_PATH), {QStringLiteral("--paced")});
    if (!sim.waitForStarted() || !sim.waitForReadyRead(5000)) return {};
    const QByteArray line = sim.readLine().trimmed();
    return line.startsWith("PORT ") ? QString::fromUtf8(line.mid(5)) : QString();
}

// Tells once, after the event that painted the window it watches has been handled.
class EditorPainted : public QObject {
    Q_OBJECT
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !told_) {
            told_ = true;
            QMetaObject::invokeMethod(this, &EditorPainted::painted, Qt::QueuedConnection);
        }
        return false;
    }
signals:
    void painted();

private:
    bool told_ = false;
};

void printFigure(const char* phase, double ms, double goalMs) {
    std::printf("%-44s %8.1f ms   goal <= %.0f ms   %s\n", phase, ms, goalMs, ms <= goalMs ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("ORVO_DATA_ROOT", home.filePath("data").toUtf8());
    qputenv("ORVO_DOCUMENTS_ROOT", home.filePath("documents").toUtf8());
    QProcess sim;
    const QString port = startEmulator(sim);
    if (port.isEmpty()) {
        std::fprintf(stderr, "orvo-sim (%s) did not start\n", ORVO_SIM_PATH);
        return 1;
    }
    qputenv("ORVO_PORT", port.toUtf8());

    QApplication app(argc, argv);
    AnsweringPrompts prompts;
    StartupOptions options;
    options.programDir = options.templateDir = QStringLiteral(ORVO_TEMPLATE_DIR);
    options.versionText = QStringLiteral("1.0.0.0");
    ProgramWindows program(options, ProgramSeams{.prompts = &prompts});
    program.startWindow().show();
    program.startWindow().storeDefaultPasswords().waitForFinished();

    Heartbeat heartbeat;
    double typing = 0;
    QElapsedTimer sinceEnter;
    double enterToPainted = 0;
    QElapsedTimer passwordShown;
    QTimer dialogs;
    QObject::connect(&dialogs, &QTimer::timeout, [&] {
        answerDialogs(passwordShown, [&] {
            typing = heartbeat.worstStallMs();
            heartbeat.reset();
            sinceEnter.start();
        });
    });
    dialogs.start(20);
    double login = 0;
    double read = 0;
    double write = 0;
    QString readStatus;
    QString writeStatus;
    // Once the editor has been painted and has settled (its first paint re-lays out the pages
    // and paints them again; no hand reaches Read within the settling time, and whatever
    // happens in it counts for the login): the login's figure, then Read and Write, then the
    // editor closes.
    EditorPainted painted;
    QTimer editorUp;
    QObject::connect(&editorUp, &QTimer::timeout, [&] {
        if (!program.editorBuilt() || !program.editor().isVisible()) return;
        editorUp.stop();
        program.editor().installEventFilter(&painted);
    });
    QTimer settled;
    settled.setSingleShot(true);
    settled.setInterval(kSettlingMs);
    QObject::connect(&painted, &EditorPainted::painted, [&] {
        enterToPainted = double(sinceEnter.nsecsElapsed()) / 1e6;
        settled.start();
    });
    QObject::connect(&settled, &QTimer::timeout, [&] {
        login = heartbeat.worstStallMs();
        heartbeat.reset();
        program.deviceCommands().mnuCommReadClick();
        read = heartbeat.worstStallMs();
        readStatus = program.editor().statusText();
        heartbeat.reset();
        program.deviceCommands().mnuCommWriteClick();
        write = heartbeat.worstStallMs();
        writeStatus = program.editor().statusText();
        program.editor().close();
    });
    editorUp.start(5);
    heartbeat.reset();
    program.startWindow().btnDetailedProgrammingClick();

    std::printf("UI stall: the longest time the window's thread is away from its event loop\n");
    std::printf("(status after Read: %s; after Write: %s)\n", qPrintable(readStatus), qPrintable(writeStatus));
    printFigure("login: while the password is typed", typing, kLoginStallGoalMs);
    printFigure("login: after Enter (\"7049\") until settled", login, kLoginStallGoalMs);
    printFigure("login: Enter to the editor painted", enterToPainted, kEnterToPaintedGoalMs);
    printFigure("Read from orvo-sim --paced", read, kTransferGoalMs);
    printFigure("Write to orvo-sim --paced (verified)", write, kTransferGoalMs);
    sim.terminate();
    sim.waitForFinished();
    // A Read or Write that failed at once would stall nothing: its figures say nothing then.
    if (readStatus != lookupText(kReadDone) || writeStatus != lookupText(kWrittenAndRebooting)) {
        std::fprintf(stderr, "the Read or the Write did not succeed: the figures above do not count\n");
        return 1;
    }
    return 0;
}

#include "UiStallBench.moc"
