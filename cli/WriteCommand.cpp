// write FILE.Orvo: the editor's Write from the command line. The file is applied as Open
// applies it, the questions before a write are printed (a question needs --yes), then the
// configuration is written, read back and compared, the unit's clock set and the unit rebooted.

#include <QDateTime>

#include "ConfigurationInput.h"
#include "DeviceCommandSupport.h"
#include "DeviceCommands.h"
#include "ExitStatus.h"
#include "device/ConfigTransfer.h"
#include "device/LinkResult.h"
#include "device/ServiceRequests.h"
#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "form/WritePreChecks.h"
#include "model/ConfigBuffer.h"

namespace orvo::cli {
namespace {

struct WriteOptions {
    QString file;
    bool yes = false;
    bool writePin = false;
    bool verify = true;
    bool clock = true;
    bool reboot = true;
};

bool parseWriteOptions(QStringList args, WriteOptions& options) {
    options.yes = args.removeAll(QStringLiteral("--yes")) > 0;
    options.writePin = args.removeAll(QStringLiteral("--write-pin")) > 0;
    options.verify = args.removeAll(QStringLiteral("--no-verify")) == 0;
    options.clock = args.removeAll(QStringLiteral("--no-clock")) == 0;
    options.reboot = args.removeAll(QStringLiteral("--no-reboot")) == 0;
    if (args.size() != 1 || args[0].startsWith('-')) return false;
    options.file = args[0];
    return true;
}

// The questions of the editor, printed. A capability question is answered Yes only with --yes;
// the PIN question is answered by --write-pin (Yes) or its absence (No: the unit keeps its PIN).
class CommandLinePrompts : public Prompts {
public:
    CommandLinePrompts(QTextStream& err, const WriteOptions& options) : err_(err), options_(options) {}

    PromptAnswer ask(PromptKind, const QString& text, PromptButtons buttons) override {
        QString shown = text;
        shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n")).replace('\r', '\n');
        err_ << "orvo write: " << shown << "\n";
        switch (buttons) {
        case PromptButtons::Ok:
            return PromptAnswer::Ok;
        case PromptButtons::YesNoCancel:
            err_ << (options_.writePin ? "  -> yes (--write-pin)\n"
                                       : "  -> no: the unit keeps its PIN (give --write-pin to write the file's)\n");
            return options_.writePin ? PromptAnswer::Yes : PromptAnswer::No;
        case PromptButtons::YesNo:
            if (options_.yes) {
                err_ << "  -> yes (--yes)\n";
                return PromptAnswer::Yes;
            }
            refused_ = true;
            return PromptAnswer::No;
        }
        return PromptAnswer::No;
    }

    bool refused() const { return refused_; }

private:
    QTextStream& err_;
    const WriteOptions& options_;
    bool refused_ = false;
};

// The unit asked directly: the command line waits anyway.
class LinkQuestions : public UnitQuestions {
public:
    explicit LinkQuestions(DeviceLink& link) : link_(link) {}
    bool supportsServerText() override { return SupportsServerText(link_); }
    bool supportsManDown() override { return SupportsManDown(link_); }
    bool supportsAreaTracking() override { return SupportsAreaTracking(link_); }
    bool readPin(QString& pin) override { return orvo::readPin(link_, pin); }

private:
    DeviceLink& link_;
};

int finishOnUnit(CommandContext& context, UnitConnection& unit, const WriteOptions& options) {
    int status = kExitDone;
    if (options.clock) {
        const int result = setUnitClock(unit.link(), QDateTime::currentDateTime());
        if (result != kLinkOk) {
            context.err << "orvo write: the configuration was written and verified, but the unit did not accept "
                           "the clock; set it with 'orvo clock'.\n";
            status = kExitUnitFailed;
        }
    }
    if (options.reboot && !rebootUnit(unit.link())) {
        context.err << "orvo write: the configuration was written and verified, but the unit did not acknowledge "
                       "the reboot; restart it with 'orvo reboot' or switch it off and on.\n";
        status = kExitUnitFailed;
    }
    return status;
}

}  // namespace

int writeConfiguration(CommandContext& context, QStringList args) {
    WriteOptions options;
    if (!parseWriteOptions(args, options))
        return usageError(context, "write",
                          "give write FILE.Orvo [--yes] [--write-pin] [--no-verify] [--no-clock] [--no-reboot] "
                          "or write --raw IN [--write-pin] [--no-verify]");
    HeadlessForm form;
    CommandLinePrompts prompts(context.err, options);
    ConfigurationEditor editor(form, prompts);
    ConfigBuffer buffer;
    const Loaded loaded = loadInput(context, "write", options.file, editor, buffer);
    if (loaded.status != kExitDone) return loaded.status;
    if (loaded.result != ApplyResult::Complete) {
        explainRejection(context, "write", options.file, loaded);
        context.err << "; nothing was sent to the unit\n";
        return kExitRejected;
    }

    UnitConnection unit(context);
    // Without a unit the capability questions would speak of a unit that is not there.
    const int present = unit.link().Open();
    unit.link().Close();
    if (present != kLinkOk) return unit.noUnit(context, "write");
    LinkQuestions questions(unit.link());
    const WritePlan plan = checkBeforeWrite(editor, form, prompts, questions);
    if (!plan.goOn) {
        context.err << "orvo write: a question was not answered Yes" << (prompts.refused() ? " (give --yes to answer it Yes)" : "")
                    << "; nothing was sent to the unit\n";
        return kExitRejected;
    }
    std::vector<EncodingFailure> failures;
    if (!editor.collect(buffer, &failures)) {
        for (const EncodingFailure& failure : failures)
            context.err << "orvo write: " << options.file << ": cannot encode " << failure.control << ": "
                        << failure.reason << "\n";
        context.err << "orvo write: nothing was sent to the unit\n";
        return kExitRejected;
    }
    if (const int status = writeAndVerify(context, unit, buffer, plan.writePin, options.verify); status != kExitDone)
        return status;
    const int status = finishOnUnit(context, unit, options);
    context.out << "Wrote " << options.file << " to the unit" << (plan.writePin ? " with its PIN" : "")
                << (options.verify ? " and read it back unchanged" : "") << ".\n";
    return status;
}

}  // namespace orvo::cli
