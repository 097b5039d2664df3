// The pieces both chart files share: the two-field data lines, printed
// numbers, value texts and the line reader.
#include "charts/chartfiletext.h"
#include "qtprinters.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace zl604;

TEST(ChartFileText, DataLinesHoldExactlyTwoQuotedOrBareFields)
{
    using Pair = std::optional<std::pair<QString, QString>>;
    const std::vector<std::pair<QString, Pair>> cases{
        {"\"1.5\",\"0.02\"", std::make_pair(QString("1.5"), QString("0.02"))},
        {"\"1,5\",\"x y\"", std::make_pair(QString("1,5"), QString("x y"))},
        {"  \"a\" ,  \"b\"  ", std::make_pair(QString("a"), QString("b"))},
        {"12, 7", std::make_pair(QString("12"), QString("7"))},
        {"\"\",\"\"", std::make_pair(QString(), QString())},
        {"\"a\"", std::nullopt},
        {"\"a\",\"b\",\"c\"", std::nullopt},
        {"\"a\"x,\"b\"", std::nullopt},
        {"", std::nullopt},
        // A bare field holding a quote could not be written back as a quoted one.
        {"x\"1000\",\"8\"", std::nullopt},
        {"\"0.5\",ab\"0.85\"", std::nullopt},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(charts::splitPair(line), expected) << line.toStdString();
    EXPECT_EQ(charts::quotedPair("-3.5", "1.0"), "\"-3.5\",\"1.0\"");
}

TEST(ChartFileText, PrintedNumbersAndValueTextsReadBackExactly)
{
    EXPECT_EQ(charts::printedNumber(61), " 61 ");
    EXPECT_EQ(charts::printedNumber(-0.2), "-.2 ");
    EXPECT_EQ(charts::printedSingle(0.1F), " .1 ");
    EXPECT_EQ(charts::printedSingle(30.0F), " 30 ");
    // Values have at most 15 significant digits (drifts have the 7 of a single).
    for (double v : {0.0, 0.25, -1.5e-5, 123456.789, 0.333333333333333, -7.0}) {
        const QString text = charts::valueText(v);
        EXPECT_EQ(charts::readValue(text), v) << text.toStdString();
    }
    // A file written by hand with the locale's comma still reads.
    EXPECT_EQ(charts::readValue("2,5", QLocale(QLocale::German, QLocale::Germany)), 2.5);
    EXPECT_EQ(charts::readValue("abc"), std::nullopt);
    EXPECT_EQ(charts::readValue("1.5x"), std::nullopt);
}

TEST(ChartFileText, LineReaderTakesCrLfAndLfAndCountsLines)
{
    QBuffer buffer;
    buffer.setData("one\r\ntwo\nthree");
    buffer.open(QIODevice::ReadOnly);
    charts::LineReader reader(buffer);
    QString line;
    QStringList lines;
    while (reader.next(line))
        lines << line;
    EXPECT_EQ(lines, QStringList({"one", "two", "three"}));
    EXPECT_EQ(reader.number(), 3);
}

TEST(ChartFileText, LineReaderCutsALineBeyondTheLimitIntoPiecesAndLosesNothing)
{
    const qsizetype limit = LineReader::kMaxLineBytes;
    QBuffer buffer;
    buffer.setData(QByteArray(limit + 10, 'a') + "\r\n\r\nend");
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer);
    QString line;
    QList<qsizetype> sizes;
    while (reader.next(line))
        sizes << line.size();
    EXPECT_EQ(sizes, QList<qsizetype>({limit, 10, 0, 3}));
}
