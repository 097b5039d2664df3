#include "charts/chartfiletext.h"

#include "core/numberforms.h"

#include <QFileInfo>
#include <QIODevice>

namespace zl604::charts {

namespace {

// One field of a data line from position `pos`; pos ends behind the field's
// closing quote or at the comma.
QString readField(const QString& line, qsizetype& pos)
{
    while (pos < line.size() && line[pos] == u' ')
        ++pos;
    if (pos < line.size() && line[pos] == u'"') {
        const qsizetype close = line.indexOf(u'"', pos + 1);
        const qsizetype end = close < 0 ? line.size() : close;
        QString field = line.mid(pos + 1, end - pos - 1);
        pos = close < 0 ? line.size() : close + 1;
        while (pos < line.size() && line[pos] == u' ')
            ++pos;
        return field;
    }
    const qsizetype comma = line.indexOf(u',', pos);
    const qsizetype end = comma < 0 ? line.size() : comma;
    QString field = line.mid(pos, end - pos).trimmed();
    pos = end;
    return field;
}
} // namespace

std::optional<QString> writeText(QIODevice& device, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();  // the system's code page
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return device.errorString();
        done += static_cast<qsizetype>(n);
    }
    return std::nullopt;
}

QString createdLine(const QDateTime& created, const QLocale& locale)
{
    return forms::longDate(created.date(), locale) + QStringLiteral(", ") + forms::longTime(created.time(), locale);
}

QString printedNumber(double value) { return forms::listNumber(value); }

QString printedSingle(float value)
{
    return forms::listNumber(forms::numericStart(forms::singleText(value, QLocale::c())));
}

QString quotedPair(const QString& first, const QString& second)
{
    return u'"' + first + QStringLiteral("\",\"") + second + u'"';
}

std::optional<std::pair<QString, QString>> splitPair(const QString& line)
{
    qsizetype pos = 0;
    QString first = readField(line, pos);
    if (pos >= line.size() || line[pos] != u',')
        return std::nullopt;
    ++pos;
    QString second = readField(line, pos);
    if (pos != line.size())
        return std::nullopt;  // a third field or text behind the closing quote
    // A quoted field ends at its first quote, so a field holding one is a bare
    // field that could not be written back.
    if (first.contains(u'"') || second.contains(u'"'))
        return std::nullopt;
    return std::make_pair(std::move(first), std::move(second));
}

QString valueText(double value) { return forms::doubleText(value, QLocale::c()); }

std::optional<double> readValue(const QString& text, const QLocale& locale)
{
    if (std::optional<double> v = forms::parseNumber(text, QLocale::c()))
        return v;
    return forms::parseNumber(text, locale);
}

QString fileMessage(const QString& first, const QString& fileName, const QString& last)
{
    return first + kCrLf + fileName + kCrLf + kCrLf + last;
}

bool hasChartSuffix(const QString& fileName, const QString& suffix)
{
    const QString title = QFileInfo(fileName).fileName().trimmed();
    return title.size() >= 5 && fileName.right(suffix.size()).compare(suffix, Qt::CaseInsensitive) == 0;
}

} // namespace zl604::charts
