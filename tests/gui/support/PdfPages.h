#pragma once
// Reads a PDF back as a reader would: its words with their positions in millimetres (poppler's
// pdftotext -bbox) and its pages as grey pictures (pdftoppm), so tests can check where the
// report put each text and whether a check box is ticked.

#include <QFile>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace orvo::testing {

constexpr double kMmPerPoint = 25.4 / 72.0;

struct PdfWord {
    int page = 0;  // from 1
    double x = 0;  // left edge, mm from the left page edge
    double right = 0;
    double top = 0;
    double bottom = 0;
    QString text;
};

// Every word of the PDF; empty when pdftotext fails.
inline QList<PdfWord> pdfWords(const QString& pdfPath) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    QList<PdfWord> words;
    QXmlStreamReader xml(process.readAllStandardOutput());
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("page")) ++page;
        if (xml.name() != QLatin1String("word")) continue;
        const auto attributes = xml.attributes();
        PdfWord word;
        word.page = page;
        word.x = attributes.value("xMin").toDouble() * kMmPerPoint;
        word.right = attributes.value("xMax").toDouble() * kMmPerPoint;
        word.top = attributes.value("yMin").toDouble() * kMmPerPoint;
        word.bottom = attributes.value("yMax").toDouble() * kMmPerPoint;
        word.text = xml.readElementText();
        words << word;
    }
    return words;
}

// The PDF's document title, as pdfinfo reports it.
inline QString pdfTitle(const QString& pdfPath) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdfPath});
    process.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        if (line.startsWith(QLatin1String("Title:"))) return line.mid(6).trimmed();
    }
    return {};
}

inline int pdfPageCount(const QList<PdfWord>& words) {
    int pages = 0;
    for (const PdfWord& word : words) pages = std::max(pages, word.page);
    return pages;
}

// The words of one page, or only those inside the page's frame (below the grey header band,
// above the footer).
class PdfPage {
public:
    enum Part { Whole, Body };

    PdfPage(const QList<PdfWord>& words, int page, Part part = Whole) {
        for (const PdfWord& word : words) {
            const bool inBody = word.top > 66 && word.bottom < 268;
            if (word.page == page && (part == Whole || inBody)) words_ << word;
        }
        std::sort(words_.begin(), words_.end(), [](const PdfWord& a, const PdfWord& b) { return a.x < b.x; });
    }

    // The topmost word with this text (optionally starting at x, within half a millimetre).
    const PdfWord* find(const QString& text, double x = -1) const {
        return topmost([&](const PdfWord& word) { return word.text == text && (x < 0 || std::abs(word.x - x) < 0.5); });
    }

    // The words of the line through `line` that start at or right of x (within half a
    // millimetre) and left of `toX`, joined by single blanks.
    QString textAt(const PdfWord& line, double x, double toX = 300) const {
        QStringList parts;
        const double middle = (line.top + line.bottom) / 2;
        for (const PdfWord& word : words_) {
            if (middle < word.top || middle > word.bottom) continue;
            if (word.x > x - 0.5 && word.x < toX - 0.5) parts << word.text;
        }
        return parts.join(' ');
    }

    // The first line on which the words from x (to toX) read `phrase`; its first word.
    const PdfWord* findPhrase(const QString& phrase, double x, double toX = 300) const {
        return topmost([&](const PdfWord& word) { return std::abs(word.x - x) < 0.5 && textAt(word, x, toX) == phrase; });
    }

    // The first line whose words from x start with `start`.
    const PdfWord* findLineStarting(const QString& start, double x) const {
        return topmost([&](const PdfWord& word) { return std::abs(word.x - x) < 0.5 && textAt(word, x).startsWith(start); });
    }

    // The right edge of the line's last word.
    double lineRight(const PdfWord& line) const {
        double right = 0;
        const double middle = (line.top + line.bottom) / 2;
        for (const PdfWord& word : words_) {
            if (middle >= word.top && middle <= word.bottom) right = std::max(right, word.right);
        }
        return right;
    }

    bool contains(const QString& text) const { return find(text) != nullptr; }
    const QList<PdfWord>& words() const { return words_; }

private:
    template <typename Match>
    const PdfWord* topmost(Match match) const {
        const PdfWord* best = nullptr;
        for (const PdfWord& word : words_) {
            if (match(word) && (!best || word.top < best->top)) best = &word;
        }
        return best;
    }

    QList<PdfWord> words_;  // left to right
};

// One page rendered as a grey picture at `dpi`; a null image when pdftoppm fails.
inline QImage pdfPageImage(const QString& pdfPath, int page, int dpi = 150) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                                               QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                               QString::number(page), QStringLiteral("-singlefile"), pdfPath, base});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QImage(base + QStringLiteral(".pgm"));
}

// The share of dark pixels in a rectangle given in millimetres.
inline double darkShare(const QImage& page, double leftMm, double topMm, double rightMm, double bottomMm) {
    const double pixelsPerMm = page.width() / 210.0;
    int dark = 0;
    int all = 0;
    for (int y = int(topMm * pixelsPerMm); y < int(bottomMm * pixelsPerMm); ++y) {
        for (int x = int(leftMm * pixelsPerMm); x < int(rightMm * pixelsPerMm); ++x) {
            ++all;
            if (qGray(page.pixel(x, y)) < 128) ++dark;
        }
    }
    return all ? double(dark) / all : 0;
}

}  // namespace orvo::testing
