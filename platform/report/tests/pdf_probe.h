#pragma once

// Reads back a PDF file with the poppler tools, as a reader's viewer would see it.

#include <QProcess>
#include <QRectF>
#include <QSizeF>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocumentFragment>
#include <algorithm>
#include <vector>

namespace report_test {

// The standard output of a poppler tool; empty when it failed.
inline QString runPdfTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page as laid out, split on the form feed pdftotext puts between pages.
inline QStringList pdfPageTexts(const QString& path)
{
    QStringList pages = runPdfTool("pdftotext", {"-layout", path, "-"}).split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

struct PdfWord {
    int page = 0;  // 0-based
    QRectF box;    // in points from the page's top-left corner
    QString text;
};

// The text layer of a file: the size of each page in points and every word with its bounding box.
struct PdfText {
    std::vector<QSizeF> pages;
    std::vector<PdfWord> words;
};

// How the words are read: as a viewer shows them, where a text drawn again over itself reads as
// one (the way fake bold is drawn), or in the order they are drawn, every drawing of a text a
// word of its own.
enum class PdfReading { AsShown, AsDrawn };

inline PdfText pdfText(const QString& path, PdfReading reading = PdfReading::AsShown)
{
    static const QRegularExpression page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    static const QRegularExpression word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">(.*)</word>)re");
    PdfText text;
    const QStringList arguments = reading == PdfReading::AsDrawn ? QStringList{"-raw", "-bbox", path, "-"}
                                                                 : QStringList{"-bbox", path, "-"};
    for (const QString& line : runPdfTool("pdftotext", arguments).split(u'\n')) {
        if (const auto match = page.match(line); match.hasMatch()) {
            text.pages.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
            continue;
        }
        const auto match = word.match(line);
        if (!match.hasMatch() || text.pages.empty())
            continue;
        const double x0 = match.captured(1).toDouble(), y0 = match.captured(2).toDouble();
        const double x1 = match.captured(3).toDouble(), y1 = match.captured(4).toDouble();
        text.words.push_back({int(text.pages.size()) - 1, QRectF(QPointF(x0, y0), QPointF(x1, y1)),
                              QTextDocumentFragment::fromHtml(match.captured(5)).toPlainText()});
    }
    return text;
}

// Every word of the text layer with its bounding box.
inline std::vector<PdfWord> pdfWords(const QString& path)
{
    return pdfText(path).words;
}

// The words of the line that holds the first word `anchor`, left to right: those of its page
// whose middle lies within the anchor's height (a figure drawn smaller stands on the same
// baseline, its box a little lower and shorter).
inline QStringList pdfLineWith(const std::vector<PdfWord>& words, const QString& anchor)
{
    const auto at = std::find_if(words.begin(), words.end(), [&](const PdfWord& word) { return word.text == anchor; });
    if (at == words.end())
        return {};
    std::vector<PdfWord> line;
    for (const PdfWord& word : words)
        if (word.page == at->page && word.box.center().y() > at->box.top() && word.box.center().y() < at->box.bottom())
            line.push_back(word);
    std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
    QStringList texts;
    for (const PdfWord& word : line)
        texts << word.text;
    return texts;
}

struct PdfFont {
    QString name;
    bool embedded = false;
};

inline std::vector<PdfFont> pdfFonts(const QString& path)
{
    std::vector<PdfFont> fonts;
    const QStringList lines = runPdfTool("pdffonts", {path}).split(u'\n', Qt::SkipEmptyParts);
    for (int i = 2; i < lines.size(); ++i) { // after the heading and its rule
        const QStringList columns = lines[i].split(u' ', Qt::SkipEmptyParts);
        if (columns.size() >= 7)
            fonts.push_back({columns[0], columns[columns.size() - 5] == QLatin1String("yes")});
    }
    return fonts;
}

constexpr double kPointsPerMm = 72.0 / 25.4;

} // namespace report_test
