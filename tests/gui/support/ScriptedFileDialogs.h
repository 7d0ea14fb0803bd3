#pragma once
// File dialogs answered from a script: each call takes the next queued path ("" = Cancel) and
// records what the program asked for.

#include <QList>
#include <QString>
#include <QStringList>

#include "editor/FileDialogs.h"

namespace orvo::testing {

class ScriptedFileDialogs : public FileDialogs {
public:
    void queue(const QString& path) { answers_ << path; }
    const QStringList& titles() const { return titles_; }
    const QStringList& starts() const { return starts_; }
    const QStringList& filters() const { return filters_; }

    QString chooseFileToOpen(QWidget*, const QString& title, const QString& filter, const QString& start) override {
        return next(title, filter, start);
    }
    QString chooseFileToSave(QWidget*, const QString& title, const QString& filter, const QString& start) override {
        return next(title, filter, start);
    }

private:
    QString next(const QString& title, const QString& filter, const QString& start) {
        titles_ << title;
        filters_ << filter;
        starts_ << start;
        return answers_.isEmpty() ? QString() : answers_.takeFirst();
    }

    QStringList answers_;
    QStringList titles_;
    QStringList starts_;
    QStringList filters_;
};

}  // namespace orvo::testing
