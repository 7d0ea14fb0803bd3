#pragma once
// A one-line label that never cuts its text unseen: a text wider than the label ends in "…"
// and the whole text is its tool tip. The status bars show their texts with it, so a long
// message keeps its end within reach, and a window of fixed size is never widened by one.

#include <QLabel>

namespace orvo {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return fullText_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFitting();

    QString fullText_;
};

}  // namespace orvo
