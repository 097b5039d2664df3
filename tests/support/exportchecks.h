#pragma once
// Checks of exported image files: the PNG read back, the SVG read by Qt's SVG
// renderer, the PDF's structure (header, cross-reference table, one page of the
// expected size, end mark). Each returns a failure text, empty when the file is fine.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>

#include <cmath>

namespace zl604::testing {

// Colours in an image: a picture of one colour shows nothing.
inline int colourCount(const QImage& image, int limit = 3)
{
    QSet<QRgb> colours;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height() && colours.size() < limit; ++y)
        for (int x = 0; x < rgb.width() && colours.size() < limit; ++x)
            colours.insert(rgb.pixel(x, y));
    return static_cast<int>(colours.size());
}

// `size`: the drawing's size in pixels, its view box (the width and height are
// the physical size at the screen's resolution).
inline QString svgProblem(const QString& path, const QSize& size)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QStringLiteral("not a readable SVG");
    if (renderer.viewBox() != QRect(QPoint(0, 0), size))
        return QStringLiteral("view box %1x%2").arg(renderer.viewBox().width()).arg(renderer.viewBox().height());
    QImage drawn(size, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    if (colourCount(drawn) < 2)
        return QStringLiteral("draws nothing");
    return {};
}

inline QString pdfProblem(const QString& path, const QSizeF& points)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be opened");
    const QByteArray pdf = file.readAll();
    if (!pdf.startsWith("%PDF-1."))
        return QStringLiteral("no PDF header");
    if (!pdf.trimmed().endsWith("%%EOF"))
        return QStringLiteral("no end mark");
    const QRegularExpression startXref(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch xref = startXref.match(QString::fromLatin1(pdf));
    if (!xref.hasMatch() || pdf.mid(xref.captured(1).toLongLong(), 4) != "xref")
        return QStringLiteral("the cross-reference table is not where startxref says");
    if (pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/") != 1)
        return QStringLiteral("not one page");
    const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch box = mediaBox.match(QString::fromLatin1(pdf));
    if (!box.hasMatch())
        return QStringLiteral("no page size");
    if (std::abs(box.captured(1).toDouble() - points.width()) > 1.0 ||
        std::abs(box.captured(2).toDouble() - points.height()) > 1.0)
        return QStringLiteral("page %1 x %2 points").arg(box.captured(1), box.captured(2));
    return {};
}

} // namespace zl604::testing
