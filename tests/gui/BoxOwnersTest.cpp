// Message boxes over the window they belong to, with the program's real boxes: quick
// programming's boxes (a refused table, no unit, the success box, the series' question about a
// unit plugged in again) while another program's window has the focus. Confirming a box must
// never end the program; only Beenden or closing the start window does.
//
// The program's closing rule only runs inside the application's event loop, so each case runs
// in one.

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "device/UnitIdentity.h"
#include "editor/FileCommands.h"
#include "editor/StandardCaptions.h"
#include "editor/TfrmMain.h"
#include "form/ConfigurationEditor.h"
#include "model/ConfigFile.h"
#include "quick/TfrmBasicProgramming.h"
#include "settings/AtomicFile.h"
#include "startup/ProgramWindows.h"
#include "support/DialogSteps.h"
#include "support/EmptyHome.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrintDialogs.h"
#include "support/UnitDesk.h"
#include "texts/StringTable.h"

using namespace orvo;
using testing::OnDialog;
using testing::click;

namespace {

struct ShownBox {
    QString text;
    QPointer<QWidget> owner;
};

// Answers every box as a person does, with the mouse: OK where it offers one, else Nein. Each
// box is recorded with the window it stands over.
class BoxAnswerer {
public:
    BoxAnswerer() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answerOpenBox(); });
        timer_.start();
    }
    QList<ShownBox> boxes;

private:
    void answerOpenBox() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible() || box == answered_) continue;
            answered_ = box;
            boxes << ShownBox{box->text(), box->parentWidget()};
            QAbstractButton* button = nullptr;
            for (QAbstractButton* candidate : box->buttons()) {
                if (candidate->text() == QString::fromUtf16(captions::kOk)) button = candidate;
                if (!button && candidate->text() == QString::fromUtf16(captions::kNo)) button = candidate;
            }
            if (button) QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    QTimer timer_;
    QPointer<QMessageBox> answered_;
};

}  // namespace

class BoxOwnersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::EmptyHome> home;
    testing::ScriptedPrintDialogs printDialogs;
    testing::ScriptedFileDialogs fileDialogs;
    testing::UnitDesk desk;
    std::unique_ptr<ProgramWindows> program;
    // Another program's window, which has the focus: its closing is not this program's affair.
    std::unique_ptr<QWidget> otherProgram;

    TfrmBasicProgramming& quick() { return program->quickProgramming(); }
    QString configDir() { return program->startWindow().configDir(); }

    void prepareFile(const QString& name) {
        program->fileCommands().loadDefaultConfiguration();
        ConfigBuffer buffer;
        QVERIFY(program->editor().editor().collect(buffer));
        QVERIFY(writeConfigFile(QDir(configDir()).filePath(name), buffer));
    }

    sim::SimUnit& plugUnit(int k) {
        sim::UnitOptions options;
        options.identity = "ORV016-A0142.R24-S00000" + QByteArray::number(k);
        return desk.plug(options);
    }

    // Runs `steps` in quick programming as the start window opens it (the start window hidden,
    // quick programming modal in front), with the other program's window active, inside the
    // application's event loop. Returns the boxes shown; fails when the program was ended.
    QList<ShownBox> inQuickProgramming(const std::function<void(const QList<ShownBox>& shown)>& steps) {
        QSignalSpy programEnded(qApp, &QGuiApplication::lastWindowClosed);
        BoxAnswerer answerer;
        QTimer::singleShot(0, qApp, [&] {
            program->startWindow().show();
            program->startWindow().hide();
            quick().setConfigDirectory(configDir());
            quick().setWindowModality(Qt::ApplicationModal);
            quick().show();
            otherProgram->show();
            otherProgram->activateWindow();
            steps(answerer.boxes);
            QCoreApplication::exit(0);
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(120000);
        const int ended = qApp->exec();
        guard.stop();
        [&] {
            QCOMPARE(ended, 0);
            QCOMPARE(programEnded.count(), 0);
            QVERIFY(quick().isVisible());
        }();
        return answerer.boxes;
    }

    void expectOwnedByQuickProgramming(const QList<ShownBox>& boxes, const QStringList& texts) {
        QStringList shown;
        for (const ShownBox& box : boxes) {
            shown << box.text;
            QCOMPARE(box.owner.data(), static_cast<QWidget*>(&quick()));
        }
        for (const QString& text : texts) QVERIFY2(shown.contains(text), qPrintable(shown.join(" | ")));
    }

private slots:
    void init() {
        home = std::make_unique<testing::EmptyHome>();
        fileDialogs = testing::ScriptedFileDialogs();
        desk.plug();
        program = std::make_unique<ProgramWindows>(
            home->options(), ProgramSeams{.fileDialogs = &fileDialogs, .printDialogs = &printDialogs, .ports = &desk});
        QVERIFY(QDir().mkpath(configDir()));
        otherProgram = std::make_unique<QWidget>();
        otherProgram->setAttribute(Qt::WA_QuitOnClose, false);
        otherProgram->resize(200, 100);
    }
    void cleanup() {
        quick().hide();
        otherProgram.reset();
        program.reset();
    }

    // A refused table and "no unit": error boxes confirmed with OK.
    void errorBoxesStandOverQuickProgramming() {
        prepareFile("A.Orvo");
        const QString table = home->filePath("units.csv");
        QVERIFY(writeWholeFile(table, "Kein Feld;Auch keins\n1;2\n"));
        fileDialogs.queue(table);
        desk.unplug();
        const QList<ShownBox> boxes = inQuickProgramming([&](const QList<ShownBox>&) {
            click(quick(), "btnChooseTable");
            quick().btnWriteToOrvoClick();
        });
        QVERIFY(!boxes.isEmpty());
        expectOwnedByQuickProgramming(boxes, {formatText(20750, {QString("units.csv"), formatText(20740, {QString("Kein Feld")})}),
                                              lookupText(15005)});
    }

    // The success box after a write.
    void theSuccessBoxStandsOverQuickProgramming() {
        prepareFile("A.Orvo");
        plugUnit(1);
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        const QList<ShownBox> boxes = inQuickProgramming([&](const QList<ShownBox>&) { quick().btnWriteToOrvoClick(); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(clock.fired, 1);
        expectOwnedByQuickProgramming(boxes, {});
        QVERIFY(boxes.first().text.startsWith(lookupText(15003).section('\n', 0, 0)));
    }

    // A series: the unit written first is plugged in again after another and the question about
    // it is answered Nein with the mouse; the series goes on waiting for the next unit.
    void theSeriesQuestionAnsweredNoKeepsTheSeries() {
        prepareFile("Serie.Orvo");
        plugUnit(1);
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        const QList<ShownBox> boxes = inQuickProgramming([&](const QList<ShownBox>& shown) {
            quick().findChild<QCheckBox*>("cbSeriesProgramming")->click();
            quick().btnWriteToOrvoClick();
            QVERIFY(quick().series().running());
            desk.unplug();
            QTRY_COMPARE(quick().statusText(), lookupText(20622));
            plugUnit(2);
            QTRY_COMPARE(quick().series().written, 2);
            QTRY_COMPARE(quick().statusText(), lookupText(20621));
            desk.unplug();
            QTRY_COMPARE(quick().statusText(), lookupText(20622));
            plugUnit(1);  // written before in this series: asked about
            QTRY_COMPARE(shown.size(), 2);
            QTRY_COMPARE(quick().statusText(), lookupText(20621));
        });
        QStringList texts;
        for (const ShownBox& box : boxes) texts << box.text;
        QVERIFY2(boxes.size() == 2, qPrintable(texts.join(" | ")));
        const QString serial = identity::serialNumber("=ORV016-A0142.R24-S000001");
        expectOwnedByQuickProgramming(boxes, {formatText(20624, {serial})});
        QVERIFY(quick().series().running());
        QCOMPARE(quick().series().written, 2);
    }
};

QTEST_MAIN(BoxOwnersTest)
#include "BoxOwnersTest.moc"
