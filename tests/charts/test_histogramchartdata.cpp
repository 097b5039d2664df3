// The histogram chart set: built from the noise analysis (tabs of the valid
// traces, titles, Y maximum, one row per sample value, the statistics grid,
// spans too wide to draw), the bar read-out, and the histogram chart file
// (exact lines, round trip, what the reader refuses and the messages, the
// Save As name check).
#include "charts/histogramchartdata.h"
#include "core/numberforms.h"
#include "qtprinters.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace zl604;

namespace {

// A fixed US English locale makes number and date texts come out the same on any machine, such as
// the thousands comma in "1,234" and the long date in the file header.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
// A fixed creation time keeps the second header line of every written file the same, so whole
// lines can be compared.
const QDateTime kCreated(QDate(2024, 3, 5), QTime(14, 7, 9));
const QString kProduct = QStringLiteral("ZL604Tools");

using Histograms = std::array<NoiseHistogram, kTraceCount>;

// The samples are sorted before buildNoiseHistogram, as every caller in these tests does.
// HistogramValid is set so the trace gets a tab; a test clears it again to drop one trace.
NoiseHistogram histogram(std::vector<qint32> samples)
{
    std::sort(samples.begin(), samples.end());
    NoiseHistogram h = buildNoiseHistogram(samples);
    h.HistogramValid = true;
    return h;
}

// The file ends each line with CR LF, so splitting leaves one empty string at the end, and that
// string is dropped: "a\r\nb\r\n" gives "a", "b", "" and then "a", "b". fromLocal8Bit pairs with
// the toLocal8Bit used when edited lines are written back.
QStringList linesOf(const QByteArray& bytes)
{
    QStringList lines = QString::fromLocal8Bit(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Writes into memory and returns the bytes. EXPECT_TRUE is used instead of ASSERT_TRUE because
// gtest allows ASSERT_ only in functions that return void.
QByteArray written(const HistogramChartSet& set)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeHistogramChartFile(buffer, set, kProduct, kCreated, kUs).ok());
    return buffer.data();
}

// The reader gets a read-only in-memory device, so broken files can be fed to it without touching
// the disk.
HistogramChartFileResult readBytes(const QByteArray& bytes, HistogramChartSet& set)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readHistogramChartFile(buffer, set);
}

// Two Vector Length tabs (X and Z; Y has no valid histogram).
HistogramChartSet twoTabs()
{
    // Data mode 1 names the tabs Vector Length X, Y and Z; clearing the Y histogram's valid flag
    // leaves two tabs.
    Histograms h{histogram({5, 3, 5, 5, 7}), histogram({1, 2}), histogram({-2, -2, 0})};
    h[1].HistogramValid = false;
    return buildHistogramCharts(h, 1, 200, kUs).set;
}

} // namespace

TEST(HistogramChartBuild, OneTabPerValidTraceWithTitlesRowsAndTheStatistics)
{
    // The build runs once inside a lambda so the result can be const.
    const HistogramBuild build = [] {
        Histograms h{histogram({5, 3, 5, 5, 7}), histogram({1, 2}), histogram({-2, -2, 0})};
        h[1].HistogramValid = false;
        return buildHistogramCharts(h, 1, 200, kUs);
    }();
    // No span here is wider than the drawing limit, so nothing needs a message.
    EXPECT_TRUE(build.messages.isEmpty());
    ASSERT_EQ(build.set.tabs.size(), 2U);
    EXPECT_EQ(build.set.dataMode, 1);

    const HistogramTab& x = build.set.tabs[0];
    EXPECT_EQ(x.caption, "Vector Length X");
    EXPECT_EQ(x.title, "Noise Distribution, based on  200 Readings");
    EXPECT_EQ(x.xTitle, "Vector Length X, normalized to 1");
    EXPECT_EQ(x.yTitle, "Number of Readings");
    EXPECT_DOUBLE_EQ(x.yMax, 5.0);  // MaxHits 3 rounded up
    // Every value from the smallest to the largest, 0 where no sample had it.
    const std::vector<HistogramPoint> points{{"3", "1"}, {"4", "0"}, {"5", "3"}, {"6", "0"}, {"7", "1"}};
    EXPECT_EQ(x.points, points);
    // Worked from 3, 5, 5, 5, 7: mean 5, minimum 3, maximum 7, normalized 5/1, peaks 3-5 = -2 and
    // 7-5 = +2, peak to peak 4. The squared deviations sum to 8, divided by 5-1 gives variance
    // 2.000 and RMS sqrt(2) = 1.414.
    const HistogramStatTexts stats{"5", "5", "3", "7", "5", "-2", "2", "4", "1.414", "2.000"};
    EXPECT_EQ(x.stats, stats);

    const HistogramTab& z = build.set.tabs[1];
    EXPECT_EQ(z.caption, "Vector Length Z");
    EXPECT_EQ(z.points.front(), (HistogramPoint{"-2", "2"}));
    EXPECT_EQ(z.points.size(), 3U);
    // For -2, -2, 0 the mean would be -1.333, so this field is not the mean.
    EXPECT_EQ(z.stats[4], "-2");  // the most frequent value
}

TEST(HistogramChartBuild, CaptionsScalesAndFormsFollowTheDataKind)
{
    // Data mode 0 takes only the first two traces; 5800 is the value that normalizes to 1 in this
    // mode.
    Histograms h{histogram({5800, 5800, 5801}), histogram({-2900}), histogram({1})};
    const HistogramChartSet angular = buildHistogramCharts(h, 0, 10000, kUs).set;
    ASSERT_EQ(angular.tabs.size(), 2U);  // the third trace does not belong to Angular Data
    EXPECT_EQ(angular.tabs[0].caption, "Angular Data (Horizontal)");
    EXPECT_EQ(angular.tabs[1].caption, "Angular Data (Vertical)");
    EXPECT_EQ(angular.tabs[0].title, "Noise Distribution, based on  10000 Readings");
    EXPECT_EQ(angular.tabs[0].xTitle, "Angular Data (Horizontal), normalized to 5800");
    EXPECT_EQ(angular.tabs[0].stats[0], "3");
    // The most frequent value is 5800, and 5800/5800 shows as 1.000 with a degree sign.
    EXPECT_EQ(angular.tabs[0].stats[4], "1.000°");
    // With a single reading the divisor n-1 is zero, so the variance and the RMS show the
    // spreadsheet-style error text.
    EXPECT_EQ(angular.tabs[1].stats[8], "#Div/0!");  // one reading has no spread
    EXPECT_EQ(angular.tabs[1].stats[9], "#Div/0!");

    const HistogramChartSet angle = buildHistogramCharts(h, 2, 500, kUs).set;
    ASSERT_EQ(angle.tabs.size(), 3U);
    EXPECT_EQ(angle.tabs[2].caption, "Vector Angle Z");
    EXPECT_EQ(angle.tabs[0].xTitle, "Vector Angle X, normalized to 2600");
    // In data mode 2 the X values normalize to 2600, so 5800/2600 = 2.23077 shows as 2.2308, with
    // four decimals.
    EXPECT_EQ(angle.tabs[0].stats[4], "2.2308");
}

TEST(HistogramChartBuild, YMaximumIsTheNextMultipleOfFive)
{
    // Each hit count is raised to the next multiple of five, and a count that already is one
    // stays: 5 stays 5, 6 becomes 10, 9999 becomes 10000.
    const std::vector<std::pair<qint64, double>> cases{{1, 5}, {4, 5}, {5, 5}, {6, 10}, {10, 10}, {11, 15}, {9999, 10000}};
    for (const auto& [hits, yMax] : cases)
        EXPECT_DOUBLE_EQ(histogramYMax(hits), yMax) << hits;

    HistogramTab tab;
    tab.points = {{"1", "7"}, {"2", "12"}, {"3", ""}};
    // The largest count in the points is 12, which gives 15; the empty count of the third point is
    // skipped.
    EXPECT_DOUBLE_EQ(autoHistogramYMax(tab), 15.0);
    tab.points.clear();
    // With no points, the range falls back to the smallest maximum, 5.
    EXPECT_DOUBLE_EQ(autoHistogramYMax(tab), 5.0);
}

TEST(HistogramChartBuild, ASpanOfMoreThan30000ValuesLeavesTheChartEmptyAndSaysWhy)
{
    // 0 to 30000 covers 30001 values, one more than the limit; -5000 to 24999 covers exactly 30000
    // values and is still drawn.
    Histograms h{histogram({0, 30000}), histogram({-5000, 24999}), {}};
    const HistogramBuild build = buildHistogramCharts(h, 1, 200, kUs);
    ASSERT_EQ(build.set.tabs.size(), 2U);
    const HistogramTab& wide = build.set.tabs[0];
    EXPECT_EQ(wide.title, "Empty Chart (too many points in Histogram)");
    EXPECT_TRUE(wide.points.empty());
    EXPECT_EQ(wide.stats[0], "2");  // the statistics are still there
    // Each refused tab gives one message, and its lines are split by CR LF like the file text.
    EXPECT_EQ(build.messages,
              QStringList{"Unable to draw chart:\r\nVector Length X\r\n\r\nToo many points in Histogram."});

    const HistogramTab& fits = build.set.tabs[1];  // exactly 30000 values
    EXPECT_EQ(fits.points.size(), 30000U);
    EXPECT_EQ(fits.points.back(), (HistogramPoint{"24999", "1"}));
    EXPECT_EQ(fits.title, "Noise Distribution, based on  200 Readings");

    // Ends that lie further apart than 32 bits hold.
    Histograms extreme{histogram({-2147483647, 2147483647}), {}, {}};
    // These ends are 4294967295 apart, so the span test must work with more than 32 bits, and the
    // tab is left without points.
    EXPECT_TRUE(buildHistogramCharts(extreme, 1, 200, kUs).set.tabs[0].points.empty());
}

TEST(HistogramChartBuild, AutoRangeHoldsCountsBeyondAnyHistogram)
{
    HistogramTab tab;
    tab.points = {{"1", "3"}, {"2", "1E+300"}, {"3", "x"}};
    // A count of 1E+300 still gives the multiple of five just above 2147483647, not a range scaled
    // to 1E+300; "x" is not a number and is skipped.
    EXPECT_EQ(autoHistogramYMax(tab), 2147483650.0);
    tab.points = {{"1", "3"}, {"2", ""}};
    // An empty count is skipped, so only 3 counts, and 3 gives 5.
    EXPECT_EQ(autoHistogramYMax(tab), 5.0);
}

TEST(HistogramChartReadOut, CountAndValueInTheUnitOfTheDataMode)
{
    HistogramTab tab;
    tab.points = {{"5800", "1234"}, {"2900", "3"}, {"1234567", "0"}, {"-1300", "7"}};
    // Data mode 0 divides the value by 5800, so 5800 reads as 1.0, and the count gets the US
    // thousands comma. Row 1 with mode 0 gives 2900/5800 = 0.5.
    EXPECT_EQ(histogramReadOut(tab, 0, 0, kUs), "Number of Readings: 1,234\nValue: 1.0");
    EXPECT_EQ(histogramReadOut(tab, 1, 0, kUs), "Number of Readings: 3\nValue: 0.5");
    // Data mode 1 normalizes to 1, so the value keeps its size. The -1 case below shows that an
    // unknown mode divides by 1 as well.
    EXPECT_EQ(histogramReadOut(tab, 2, 1, kUs), "Number of Readings: 0\nValue: 1,234,567.0");
    // In data mode 2, -1300/2600 = -0.5.
    EXPECT_EQ(histogramReadOut(tab, 3, 2, kUs), "Number of Readings: 7\nValue: -0.5");
    EXPECT_EQ(histogramReadOut(tab, 2, -1, kUs), "Number of Readings: 0\nValue: 1,234,567.0");
    // There is no point at index 4, so the read-out is empty.
    EXPECT_EQ(histogramReadOut(tab, 4, 0, kUs), "");
}

TEST(HistogramChartFile, TwoTabsWriteFiveHeaderLinesAndSixteenPerTabPlusThePoints)
{
    const HistogramChartSet set = twoTabs();
    const QByteArray bytes = written(set);
    // Every LF must belong to a CR LF pair, with no bare line feeds.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    const QStringList lines = linesOf(bytes);
    // 5 header lines, then 16 lines per tab (10 statistics, 4 titles, the Y maximum and the point
    // count), then 5 point lines for X and 3 for Z.
    EXPECT_EQ(lines.size(), 5 + 2 * 16 + 5 + 3);

    // Each statistics line is the value written right in front of its caption, with no separator.
    // The Y maximum and the point count are numbers padded by spaces, and each point is two quoted
    // fields.
    const QStringList head{
        kProduct + " Histogram Chart File, created at:",
        forms::longDate(kCreated.date(), kUs) + ", " + forms::longTime(kCreated.time(), kUs),
        "",
        " 1 Data Mode",
        " 2 Visual Tabs",
        "5Number of Readings",
        "5Mean Value",
        "3Minimum Value",
        "7Maximum Value",
        "5Normalized Value",
        "-2Neg Peak Noise",
        "2Pos Peak Noise",
        "4Peak to Peak Noise",
        "1.414RMS Noise",
        "2.000Variance",
        "Vector Length X",
        "Noise Distribution, based on  200 Readings",
        "Vector Length X, normalized to 1",
        "Number of Readings",
        " 5 ",
        " 5 ",
        "\"3\",\"1\"",
        "\"4\",\"0\"",
    };
    for (int i = 0; i < head.size(); ++i)
        EXPECT_EQ(lines[i], head[i]) << "line " << i + 1;
}

TEST(HistogramChartFile, DataModeComesFromTheFirstCaptionNamingAKind)
{
    HistogramChartSet set;
    // A set with no tabs names no kind and gives -1.
    EXPECT_EQ(histogramDataMode(set), -1);
    set.tabs.resize(2);
    set.tabs[0].caption = "My own tab";
    set.tabs[1].caption = "Vector Angle Y";
    // A caption naming no kind is passed over, so the second tab decides.
    EXPECT_EQ(histogramDataMode(set), 2);
    set.tabs[0].caption = "Angular Data (Vertical)";
    EXPECT_EQ(histogramDataMode(set), 0);
    set.tabs[0].caption = "Vector Length Z";
    set.dataMode = 0;  // what was read does not decide, the captions do
    EXPECT_EQ(linesOf(written(set))[3], " 1 Data Mode");
    set.tabs[0].caption = set.tabs[1].caption = "x";
    // With no caption naming a kind, -1 is written even though dataMode holds 0.
    EXPECT_EQ(linesOf(written(set))[3], "-1 Data Mode");
}

TEST(HistogramChartFile, WhatIsWrittenIsReadBackUnchanged)
{
    HistogramChartSet set = twoTabs();
    // A comma and quotes in a title must survive the quoted fields of the file.
    set.tabs[0].title = QStringLiteral("Edited, \"with\" quotes");
    set.tabs[1].yMax = 12.5;
    // A point with an empty count must read back as empty, not as 0.
    set.tabs[1].points.push_back({"9", ""});
    HistogramChartSet read;
    ASSERT_TRUE(readBytes(written(set), read).ok());
    EXPECT_EQ(read, set);

    HistogramChartSet none;
    // An empty set is written and read back without error, and its data mode comes back as -1.
    ASSERT_TRUE(readBytes(written(HistogramChartSet{}), none).ok());
    EXPECT_TRUE(none.tabs.empty());
    EXPECT_EQ(none.dataMode, -1);
}

TEST(HistogramChartFile, ReaderRefusesBrokenFilesAndLeavesTheSetAsItWas)
{
    const QStringList lines = linesOf(written(twoTabs()));
    struct Case {
        const char* name;
        std::function<void(QStringList&)> edit;
        HistogramChartFileError error;
        int line;
    };
    const std::vector<Case> cases{
        {"header of another program", [](QStringList& l) { l[0] = "Other Chart File, created at:"; },
         HistogramChartFileError::BadHeader, 1},
        {"no Data Mode", [](QStringList& l) { l[3] = " 1 Mode"; }, HistogramChartFileError::UnexpectedCaption, 4},
        {"no Visual Tabs", [](QStringList& l) { l[4] = " 2 Tabs"; }, HistogramChartFileError::UnexpectedCaption, 5},
        {"statistics caption", [](QStringList& l) { l[9] = "5Normal Value"; },
         HistogramChartFileError::UnexpectedCaption, 10},
        {"statistics out of order", [](QStringList& l) { l.swapItemsAt(6, 7); },
         HistogramChartFileError::UnexpectedCaption, 7},
        {"negative tab count", [](QStringList& l) { l[4] = "-1 Visual Tabs"; }, HistogramChartFileError::InvalidData,
         5},
        {"Y maximum not a number", [](QStringList& l) { l[19] = " five "; }, HistogramChartFileError::InvalidData, 20},
        {"point count not a number", [](QStringList& l) { l[20] = " 5x "; }, HistogramChartFileError::InvalidData, 21},
        {"point count fractional", [](QStringList& l) { l[20] = " 4.5 "; }, HistogramChartFileError::InvalidData, 21},
        {"point value not a number", [](QStringList& l) { l[21] = "\"3\",\"one\""; },
         HistogramChartFileError::InvalidData, 22},
        {"point with one field", [](QStringList& l) { l[21] = "\"3\""; }, HistogramChartFileError::InvalidData, 22},
        {"point count beyond 32 bits", [](QStringList& l) { l[21] = "\"3\",\"1E+300\""; },
         HistogramChartFileError::InvalidData, 22},
        {"negative point count", [](QStringList& l) { l[21] = "\"3\",\"-1\""; }, HistogramChartFileError::InvalidData,
         22},
        {"quote inside a bare field", [](QStringList& l) { l[21] = "x\"3\",\"1\""; },
         HistogramChartFileError::InvalidData, 22},
        {"ends inside a tab", [](QStringList& l) { l = l.mid(0, 30); }, HistogramChartFileError::Truncated, 31},
        {"more tabs than written", [](QStringList& l) { l[4] = " 3 Visual Tabs"; }, HistogramChartFileError::Truncated,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList edited = lines;
        c.edit(edited);
        HistogramChartSet set = twoTabs();
        // The set is made to differ from what the file holds, so if a failed read changed the set
        // at all, the comparison below would show it.
        set.tabs[1].caption = QStringLiteral("kept");
        const HistogramChartSet before = set;
        // The edited lines are joined back with CR LF, and a final CR LF is added, to give the
        // same form the writer produced.
        const HistogramChartFileResult result = readBytes((edited.join("\r\n") + "\r\n").toLocal8Bit(), set);
        EXPECT_EQ(result.error, c.error);
        // A line of 0 means the case sets no expected line, as for a file that promises more tabs
        // than it holds, and the line is not checked.
        if (c.line > 0) {
            EXPECT_EQ(result.line, c.line);
        }
        // Whatever the failure, the set must be left exactly as it was before the read.
        EXPECT_EQ(set, before);
    }
}

TEST(HistogramChartFile, SaveLoadMissingAndTheMessagesOfEveryFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath("noise.his");
    const HistogramChartSet set = twoTabs();
    // A real file in a temporary directory, saved and then loaded, must give back the same set.
    ASSERT_TRUE(saveHistogramChartFile(name, set, kProduct, kCreated, kUs).ok());
    HistogramChartSet loaded;
    ASSERT_TRUE(loadHistogramChartFile(name, loaded).ok());
    EXPECT_EQ(loaded, set);

    const QString missing = dir.filePath("none.his");
    const HistogramChartFileResult gone = loadHistogramChartFile(missing, loaded);
    EXPECT_EQ(gone.error, HistogramChartFileError::Missing);
    // A failed load must leave the set it was given untouched.
    EXPECT_EQ(loaded, set);
    const HistogramChartFileResult unwritable =
        saveHistogramChartFile(dir.filePath("no/such/x.his"), set, kProduct, kCreated, kUs);
    EXPECT_EQ(unwritable.error, HistogramChartFileError::WriteFailed);
    // Only the start of the text is checked, because the system's error description differs
    // between platforms.
    EXPECT_TRUE(histogramChartFileMessage(unwritable, "x")
                    .text.startsWith("An error occured.\r\nError number: " + QString::number(unwritable.errorNumber) +
                                     "\r\nError description: '"));

    const QString f = QStringLiteral("/d/n.his");
    const std::vector<std::pair<HistogramChartFileError, QString>> messages{
        {HistogramChartFileError::Missing,
         "The selected Histogram Chart File does not exist:\r\n/d/n.his\r\n\r\nPlease select an existing file."},
        {HistogramChartFileError::BadHeader, "The selected Histogram Chart File is not valid:\r\n/d/n.his\r\n\r\nInvalid header."},
        {HistogramChartFileError::UnexpectedCaption,
         "An error occured. The Histogram Chart File is not valid:\r\n/d/n.his\r\n\r\nUnexpected item caption."},
        {HistogramChartFileError::InvalidData, "The selected Histogram Chart File is not valid:\r\n/d/n.his\r\n\r\nInvalid data."},
    };
    for (const auto& [error, text] : messages)
        EXPECT_EQ(histogramChartFileMessage(HistogramChartFileResult{error, 4, 0, {}}, f).text, text);
    // A read failure puts the error number and the description into the text instead of the file
    // name.
    EXPECT_EQ(histogramChartFileMessage(HistogramChartFileResult{HistogramChartFileError::ReadFailed, 0, 5, "Disk gone"}, f)
                  .text,
              "An error occured.\r\nError number: 5\r\nError description: 'Disk gone'");
    EXPECT_EQ(invalidHistogramChartFileNameText("/d/n.txt"),
              "No or invalid Histogram Chart File selected:\r\n/d/n.txt\r\n\r\nPlease select a valid filename with the "
              "suffix '.his'.");
    EXPECT_EQ(histogramChartOverwriteQuestion(f),
              "The selected Histogram Chart File already exists:\r\n/d/n.his\r\n\r\nDo you want to overwrite the file?");
}

TEST(HistogramChartFile, SaveAsTakesTheSuffixInAnyCaseAndNothingElse)
{
    const std::vector<std::pair<QString, bool>> cases{
        {"/d/noise.his", true}, {"/d/noise.His", true}, {"/d/noise.HIS", true}, {"a.his", true},
        {"/d/noise.txt", false}, {"/d/.his", false},    {"/d/his", false},      {"", false},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(isValidHistogramChartFileName(name), valid) << name.toStdString();
}
