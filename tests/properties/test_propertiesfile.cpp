// The properties file: a full round trip of every item, the exact line forms
// (numbers as the editor shows them),
// the header and caption checks (containment included), trimming of text
// values, files that break off, and the Save As name checks and messages. A
// failed read must leave the model exactly as it was.

#include "properties/propertiesfile.h"

#include "core/numberforms.h"
#include "properties/griddescription.h"
#include "limiteddevice.h"
#include "properties/propertypages.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace zl604;

namespace {

const QString kFolder = QStringLiteral("/opt/zl604");
const QString kProduct = QStringLiteral("ZL604Tools");
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QDateTime kCreated(QDate(2024, 3, 5), QTime(14, 3, 4));

// Writes the model into an in-memory buffer with the fixed product name, creation time and locale.
// A failed write is recorded as a test failure, but whatever bytes reached the buffer are still
// returned, so the caller's own checks still run.
QByteArray fileBytes(const DisplayProperties& model)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writePropertiesFile(buffer, model, kProduct, kCreated, kEnglish).ok());
    return buffer.data();
}

QStringList fileLines(const DisplayProperties& model)
{
    // Decodes with the same local 8-bit codec that joinLines encodes with, so a line edited as
    // text goes back as the same bytes. The writer ends every line, the last one too, so splitting
    // on CRLF yields one trailing empty element. takeLast checks it and drops it, which makes
    // lines[i] line i + 1 of the file.
    QStringList lines = QString::fromLocal8Bit(fileBytes(model)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.takeLast(), QString());  // the last line is ended too
    return lines;
}

// Reads into the caller's model and returns the result unchanged. The failure tests compare that
// model with their starting model to prove a failed read changes nothing.
PropertiesFileResult readBytes(const QByteArray& bytes, DisplayProperties& model)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readPropertiesFile(buffer, model);
}

// Inverse of fileLines: rejoins with CRLF and ends the last line as well, just as the writer does.
QByteArray joinLines(const QStringList& lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLocal8Bit();
}

// Index of the first line (0-based) that ends with the caption, searching from `from`.
qsizetype lineOf(const QStringList& lines, const QString& caption, qsizetype from = 3)
{
    // The search starts at index 3 by default because indices 0 to 2 hold the header, the creation
    // time and a blank line. endsWith is used because the value stands before the caption. The
    // first match wins, so a caption that is the tail of another ("Background Color" inside "Plot
    // Background Color") needs a later `from` to reach the line wanted. Returns -1 when no line
    // matches.
    for (qsizetype i = from; i < lines.size(); ++i)
        if (lines[i].endsWith(caption))
            return i;
    return -1;
}

// Index (0-based) of the line of the item `caption` of page `page` (file order).
qsizetype lineOfItem(DisplayProperties& model, std::size_t page, const QString& caption)
{
    // Counts one line per item, walking pages and items in the writer's order and starting at 3,
    // past the header lines. The index therefore comes from the model rather than from a text
    // search, so a caption repeated on several pages still gives the line of the page asked for.
    // Returns -1 if that page has no such item.
    const std::vector<PropertyPage> pages = allPagesInFileOrder(model);
    qsizetype line = 3;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (const PropertyItem* item : itemsInOrder(pages[p])) {
            if (p == page && item->caption == caption)
                return line;
            ++line;
        }
    }
    return -1;
}

// Every grid item as the editor shows it, in file order: "page: caption = value".
QStringList gridTexts(DisplayProperties& model)
{
    // Uses the locale overloads and describePage, so each string holds what the editor grid shows.
    // Every row joins the page name, data kind, caption, display value and a read-only mark, so
    // differing read-only flags show up as differing rows too.
    QStringList shown;
    for (const PropertyPage& page : allPagesInFileOrder(model, kEnglish))
        for (const GridCategory& category : describePage(page, kEnglish))
            for (const GridItem& item : category.items)
                shown << page.name + QString::number(page.dataKind) + QStringLiteral(": ") + item.caption
                             + QStringLiteral(" = ") + item.value + (item.readOnly ? QStringLiteral(" (read-only)") : QString());
    return shown;
}

void expectSameGrids(DisplayProperties& read, DisplayProperties& written)
{
    const QStringList after = gridTexts(read);
    const QStringList before = gridTexts(written);
    // Asserting the sizes first keeps the loop from indexing past the shorter list. The models are
    // taken by non-const reference because the page builders bind into a mutable model.
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], before[i]);
}

// Gives every item of every page a value other than its default (axis ranges
// need not lie within what the editor allows: the file takes any number there).
// The numbers have no more decimals than their display format shows, so the
// file gives back the very same model.
DisplayProperties changedEverywhere()
{
    DisplayProperties model = defaultDisplayProperties(kFolder);
    std::vector<PropertyPage> pages = allPagesInFileOrder(model);
    // n counts items across all pages, so neighbouring items get different values. For a double on
    // a kind-1 page, n = 10 gives samples[2] * 1000 = -1500.
    int n = 0;
    const double samples[] = {-0.2, 123.456, -1.5, 0.0, 7.0, -3.25, 0.125, 99999.5};
    for (PropertyPage& page : pages) {
        for (PropertyItem* item : itemsInOrder(page)) {
            ++n;
            switch (item->kind) {
            case PropertyKind::Color:
                // The modulo keeps every colour below 0xFFFFFF, so it stays within the 24 bits a
                // colour item accepts.
                setBoundNumber(item->binding, (n * 7919) % 0xFFFFFF);
                break;
            case PropertyKind::Enum:
                // Picking by n modulo the choice count always yields one of the item's own codes,
                // so the reader cannot refuse it.
                setBoundNumber(item->binding, item->choices[n % item->choices.size()].code);
                break;
            case PropertyKind::Number:
                if (std::holds_alternative<float*>(item->binding))
                    setBoundNumber(item->binding, n % 2 ? -45.5 : 12.3);
                else if (std::holds_alternative<qint32*>(item->binding))
                    setBoundNumber(item->binding, 3600);
                else
                    setBoundNumber(item->binding, samples[n % 8] * (page.dataKind == 1 ? 1000 : 1));
                break;
            case PropertyKind::Text:
                *std::get<QString*>(item->binding) =
                    QStringLiteral("C:/Data Folder/") + item->caption + QString::number(n) + QStringLiteral(".dat");
                break;
            }
        }
    }
    // Set after the loop so the round trip also covers a non-ASCII character and a semicolon in a
    // text value.
    model.Capture.Comment = QStringLiteral("Probe 4; Spule über Tisch");
    // Brings the derived colours in line with the changed ones. The round-trip test compares whole
    // sub-structures, and it checks that ColBackRenderer is ColBack with red and blue exchanged.
    updateDerivedColours(model);
    return model;
}

} // namespace

TEST(PropertiesFile, RoundTripKeepsEveryItem)
{
    const DisplayProperties written = changedEverywhere();
    DisplayProperties read = defaultDisplayProperties(kFolder);
    // Guards against a vacuous pass: the read must actually change every compared part of the
    // model.
    ASSERT_NE(read, written);
    const PropertiesFileResult result = readBytes(fileBytes(written), read);
    ASSERT_TRUE(result.ok()) << result.line << " " << result.expectedCaption.toStdString();
    // Fields without an item (the third trace of Angular Data) keep their defaults in both.
    EXPECT_EQ(read.Text, written.Text);
    EXPECT_EQ(read.PlotYt, written.PlotYt);
    EXPECT_EQ(read.Histogram, written.Histogram);
    EXPECT_EQ(read.Drift, written.Drift);
    EXPECT_EQ(read.View3D, written.View3D);
    EXPECT_EQ(read.Capture, written.Capture);
    // The derived renderer colour follows the colour that was read, not a default.
    EXPECT_EQ(read.View3D.ColBackRenderer, exchangeRedBlue(read.View3D.ColBack));
    // A copy is needed because expectSameGrids takes non-const references and `written` is const.
    DisplayProperties shown = written;
    expectSameGrids(read, shown);
}

// A number item is written as the editor shows it, so a value with more
// decimals than its display format loses them in the file; the grids stay the same.
TEST(PropertiesFile, NumbersAreWrittenInTheirDisplayFormat)
{
    // Indices into allPagesInFileOrder: 0 to 2 Text, 3 to 5 Y/t, 6 to 8 noise analysis, 9 to 11
    // drift, then the 3D and capture pages.
    enum Page : std::size_t { YtVectorLength = 4, NoiseVectorAngle = 8, DriftAngular = 9, View3D = 12, Capture = 13 };
    struct Case {
        std::size_t page;
        const char* caption;
        double value;
        const char* line;
    };
    // Non-negative numbers start with a space and negative ones with '-', then one space separates
    // the number from the caption. A leading zero before the point is dropped: -0.123456789
    // becomes "-.1234568", seven decimals. 123456.789 on the whole-number kind-1 Y/t axis becomes
    // " 123457". 1.234567891 keeps eight decimals as " 1.23456789".
    const Case cases[] = {
        {YtVectorLength, "Channel 1 Y-Axis Top Trace X", 123456.789, " 123457 Channel 1 Y-Axis Top Trace X"},
        {YtVectorLength, "Channel 8 Y-Axis Bot Trace Z", -0.5, "-1 Channel 8 Y-Axis Bot Trace Z"},
        {DriftAngular, "Channel 1 Y-Axis Bot Trace A", -0.123456789, "-.1234568 Channel 1 Y-Axis Bot Trace A"},
        {DriftAngular, "Channel 2 Y-Axis Top Trace B", 0.19999999, " .2 Channel 2 Y-Axis Top Trace B"},
        {NoiseVectorAngle, "Channel 3 Trace Y X-Axis Max", 1.234567891, " 1.23456789 Channel 3 Trace Y X-Axis Max"},
        {View3D, "Camera Horizontal", 12.34, " 12.3 Camera Horizontal"},
        {View3D, "Light Vertical", -45.06, "-45.1 Light Vertical"},
        {Capture, "Duration", 3600, " 3600 Duration"},
    };
    DisplayProperties model = defaultDisplayProperties(kFolder);
    {
        std::vector<PropertyPage> pages = allPagesInFileOrder(model);
        // Values are set through the bindings that findItem returns, which point into `model`. The
        // page list is needed only for that, so the block ends its lifetime before the file is
        // written.
        for (const Case& c : cases) {
            PropertyItem* item = findItem(pages[c.page], QString::fromLatin1(c.caption));
            ASSERT_NE(item, nullptr) << c.caption;
            setBoundNumber(item->binding, c.value);
        }
    }
    const QStringList lines = fileLines(model);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const qsizetype line = lineOfItem(model, c.page, QString::fromLatin1(c.caption));
        // ASSERT_GT also catches the -1 that lineOfItem gives for an unknown caption.
        ASSERT_GT(line, 0);
        EXPECT_EQ(lines[line], QString::fromLatin1(c.line));
    }

    // The grids match because the grid shows the same rounded forms, but the fields themselves now
    // hold the rounded values, as the next two checks show.
    DisplayProperties read = defaultDisplayProperties(kFolder);
    ASSERT_TRUE(readBytes(joinLines(lines), read).ok());
    expectSameGrids(read, model);
    // RangeMax is indexed [data kind][channel - 1][trace], so this is Channel 1 Top Trace X of the
    // kind-1 Y/t page, read back as the whole number written.
    EXPECT_EQ(read.PlotYt.RangeMax[1][0][0], 123457.0);
    EXPECT_FLOAT_EQ(read.View3D.CameraPosHor, 12.3F);
}

TEST(PropertiesFile, LineForms)
{
    DisplayProperties model = defaultDisplayProperties(kFolder);
    // The default of -0.2 is set explicitly so the line form of a negative fraction below one is
    // pinned down.
    model.Drift.RangeMin[0][0][0] = -0.2;
    model.View3D.CameraPosHor = 12.34F;
    model.View3D.TextureFileFront = QStringLiteral("C:\\Tex\\front.bmp");
    model.Capture.Duration = 0;
    const QStringList lines = fileLines(model);

    // Header: product name plus fixed text, then the creation time spelled out in the English
    // locale, then one empty line before the first item.
    EXPECT_EQ(lines[0], QStringLiteral("ZL604Tools Properties File, created at:"));
    EXPECT_EQ(lines[1], QStringLiteral("Tuesday, March 5, 2024, 2:03:04 PM"));
    EXPECT_EQ(lines[2], QString());
    EXPECT_EQ(lines[3], QStringLiteral(" 16777215 Background Color"));  // Text, Angular Data
    EXPECT_EQ(lines[4], QStringLiteral(" 8421504 Disabled Color"));
    EXPECT_EQ(lines[5], QStringLiteral(" 0 Foreground Color A"));
    EXPECT_EQ(lines[6], QStringLiteral(" 0 Foreground Color B"));
    EXPECT_EQ(lines[7], QStringLiteral(" 1 Channel 1 Average Update"));

    // The inner lineOf finds "Channel 8 Trace B X-Axis Max", the last item of the kind-0 noise
    // page. Searching on from there skips the Y/t kind-0 item with the same caption and lands on
    // the drift page.
    const qsizetype drift = lineOf(lines, QStringLiteral("Channel 1 Y-Axis Bot Trace A"),
                                   lineOf(lines, QStringLiteral("Channel 8 Trace B X-Axis Max")));
    ASSERT_GT(drift, 0);
    EXPECT_EQ(lines[drift], QStringLiteral("-.2 Channel 1 Y-Axis Bot Trace A"));
    EXPECT_EQ(lines[drift - 1], QStringLiteral(" .2 Channel 1 Y-Axis Top Trace A"));
    EXPECT_EQ(lines[lineOf(lines, QStringLiteral("Camera Horizontal"))], QStringLiteral(" 12.3 Camera Horizontal"));
    // Text values are written with nothing between the value and the caption.
    EXPECT_EQ(lines[lineOf(lines, QStringLiteral("Texture File Front"))],
              QStringLiteral("C:\\Tex\\front.bmpTexture File Front"));
    // Enum items are written as their choice code, here 7, not as the choice text the grid shows
    // ("80 %").
    EXPECT_EQ(lines[lineOf(lines, QStringLiteral("Light Intensity"))], QStringLiteral(" 7 Light Intensity"));
    EXPECT_EQ(lines[lineOf(lines, QStringLiteral("Duration"))], QStringLiteral(" 0 Duration"));
    EXPECT_EQ(lines[lineOf(lines, QStringLiteral("Comment"))], QStringLiteral("Enter comment here ...Comment"));
    // The last line belongs to the last capture item, so nothing follows the final item.
    EXPECT_EQ(lines.last(), QStringLiteral(" 0 Channel 8"));

    qsizetype items = 0;
    for (const PropertyPage& page : allPagesInFileOrder(model))
        items += static_cast<qsizetype>(itemsInOrder(page).size());
    // Three header lines plus exactly one line per item: no item is skipped or written twice.
    EXPECT_EQ(lines.size(), 3 + items);
}

TEST(PropertiesFile, HeaderCheck)
{
    const DisplayProperties source = changedEverywhere();
    QStringList lines = fileLines(source);
    struct Case {
        const char* header;
        bool accepted;
    };
    // The accepted rows show that the product name may differ and that text may follow the marker.
    // A missing comma, other wording or an empty line give BadHeader.
    const Case cases[] = {
        {"Some Other Tool Properties File, created at:", true},
        {" Properties File, created at: (copy)", true},
        {"ZL604Tools Properties File created at:", false},
        {"ZL604 Settings file, created at:", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        lines[0] = QString::fromLatin1(c.header);
        DisplayProperties model = defaultDisplayProperties(kFolder);
        const PropertiesFileResult r = readBytes(joinLines(lines), model);
        if (c.accepted) {
            EXPECT_TRUE(r.ok());
            // Comparing with the source proves the items after an accepted header were really
            // read.
            EXPECT_EQ(model.PlotYt, source.PlotYt);
        } else {
            EXPECT_EQ(r.error, PropertiesFileError::BadHeader);
            EXPECT_EQ(r.line, 1);
            EXPECT_EQ(model, defaultDisplayProperties(kFolder));
        }
    }
    DisplayProperties model = defaultDisplayProperties(kFolder);
    // An empty input counts as a bad header, not as a truncated file.
    EXPECT_EQ(readBytes(QByteArray(), model).error, PropertiesFileError::BadHeader);
}

TEST(PropertiesFile, CaptionsAreFoundByContainment)
{
    const DisplayProperties defaults = defaultDisplayProperties(kFolder);
    QStringList lines = fileLines(defaults);
    // First Y/t page: "Background Color" then "Plot Background Color".
    const qsizetype yt = lineOf(lines, QStringLiteral("Plot Background Color"));
    ASSERT_EQ(lines[yt - 1], QStringLiteral(" 8421504 Background Color"));

    // A "Plot Background Color" line holds the caption "Background Color" as well.
    QStringList relabelled = lines;
    // The line stands in the "Background Color" slot yet reads "Plot Background Color". It is
    // accepted because the expected caption only has to be contained in the line, and its value
    // goes to ColBack[0].
    relabelled[yt - 1] = QStringLiteral(" 255 Plot Background Color");
    DisplayProperties model = defaults;
    ASSERT_TRUE(readBytes(joinLines(relabelled), model).ok());
    EXPECT_EQ(model.PlotYt.ColBack[0], 255U);

    // Swapped lines stop at the first one that lacks its caption, and nothing is taken.
    QStringList swapped = fileLines(changedEverywhere());
    // After the swap, the "Background Color" slot holds the "Plot Background Color" line, which
    // contains that caption and passes. The next slot expects "Plot Background Color", and plain
    // "Background Color" does not contain it, so reading stops there.
    std::swap(swapped[yt - 1], swapped[yt]);
    model = defaults;
    PropertiesFileResult r = readBytes(joinLines(swapped), model);
    EXPECT_EQ(r.error, PropertiesFileError::UnexpectedCaption);
    EXPECT_EQ(r.line, yt + 1);  // the swapped-in "Background Color" line, 1-based
    EXPECT_EQ(r.expectedCaption, QStringLiteral("Plot Background Color"));
    // Although one item line was already accepted, the model is untouched: a read applies either
    // all values or none.
    EXPECT_EQ(model, defaults);

    QStringList swappedText = fileLines(changedEverywhere());
    std::swap(swappedText[3], swappedText[4]);  // "Disabled Color" where "Background Color" belongs
    model = defaults;
    r = readBytes(joinLines(swappedText), model);
    EXPECT_EQ(r.error, PropertiesFileError::UnexpectedCaption);
    EXPECT_EQ(r.line, 4);
    EXPECT_EQ(r.expectedCaption, QStringLiteral("Background Color"));
    EXPECT_EQ(model, defaults);
}

TEST(PropertiesFile, ValuesTheirItemsCannotTakeAreInvalidData)
{
    const DisplayProperties defaults = defaultDisplayProperties(kFolder);
    const QStringList lines = fileLines(defaults);
    struct Case {
        const char* line;
        const char* caption;  // of the item whose value the line holds
    };
    // Refused values: colours outside 0 to 0xFFFFFF, enum codes outside their choices (two choices
    // for the updates, ten for Light Intensity, four for Delimiting Char), angles beyond 90,
    // durations above 1000000 or below 0. The range item accepts any number, yet a value too large
    // for a double is still refused.
    const Case refused[] = {
        {"-1 Background Color", "Background Color"},
        {" 16777216 Background Color", "Background Color"},
        {" 1E+300 Background Color", "Background Color"},
        {" 2 Channel 1 Average Update", "Channel 1 Average Update"},
        {"-1 Channel 1 Average Update", "Channel 1 Average Update"},
        {" 10 Light Intensity", "Light Intensity"},
        {" 4 Delimiting Char", "Delimiting Char"},
        {" 90.5 Camera Horizontal", "Camera Horizontal"},
        {"-1E+300 Light Vertical", "Light Vertical"},
        {" 1000001 Duration", "Duration"},
        {"-1 Duration", "Duration"},
        {" 1E+999 Channel 1 Y-Axis Top Trace A", "Channel 1 Y-Axis Top Trace A"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.line);
        QStringList edited = lines;
        // lineOf from index 3 finds the first page that has the caption, for example the kind-0
        // Text "Background Color" on index 3.
        const qsizetype at = lineOf(edited, QString::fromLatin1(c.caption));
        ASSERT_GE(at, 0);
        edited[at] = QString::fromLatin1(c.line);
        DisplayProperties model = defaults;
        const PropertiesFileResult r = readBytes(joinLines(edited), model);
        EXPECT_EQ(r.error, PropertiesFileError::InvalidData);
        // The error line is 1-based, one more than the list index, and names the caption of the
        // item being read.
        EXPECT_EQ(r.line, at + 1);
        EXPECT_EQ(r.expectedCaption, QString::fromLatin1(c.caption));
        EXPECT_EQ(model, defaults);
    }

    // The automatic ranges may leave the editor's limits; a colour rounds to its whole value.
    QStringList accepted = lines;
    // Searching from "Trace Z Color", the first colour with that caption, reaches the kind-1 Y/t
    // page, whose Channel 8 Bot Trace Z is RangeMin[1][7][2]. The value -5000000 lies outside the
    // editor's limit of -1,000,000 to 1,000,000 and is still taken.
    accepted[lineOf(accepted, QStringLiteral("Channel 8 Y-Axis Bot Trace Z"), lineOf(lines, "Trace Z Color"))] =
        QStringLiteral("-5000000 Channel 8 Y-Axis Bot Trace Z");
    // A colour with a fraction is rounded: 16777215.4 becomes 0xFFFFFF and is accepted, while
    // 16777216 in the refused list is not.
    accepted[lineOf(accepted, QStringLiteral("Cube Color"))] = QStringLiteral(" 16777215.4 Cube Color");
    DisplayProperties model = defaults;
    ASSERT_TRUE(readBytes(joinLines(accepted), model).ok());
    EXPECT_EQ(model.PlotYt.RangeMin[1][7][2], -5000000.0);
    EXPECT_EQ(model.View3D.ColCube, 0xFFFFFFU);
}

TEST(PropertiesFile, TextValuesLoseSurroundingBlanks)
{
    QStringList lines = fileLines(defaultDisplayProperties(kFolder));
    // Blanks around a text value are removed, blanks inside it kept: here both the leading and the
    // trailing ones go.
    lines[lineOf(lines, QStringLiteral("Texture File Front"))] = QStringLiteral("  /tex/my front.bmp   Texture File Front");
    // The single space before the caption is dropped as well, so the value keeps only its inner
    // space.
    lines[lineOf(lines, QStringLiteral("Filename"))] = QStringLiteral("/data/run 1.dat Filename");
    // A value line may hold anything before its caption; numbers are read from its start.
    lines[lineOf(lines, QStringLiteral("Light Intensity"))] = QStringLiteral(" 3 x Light Intensity");
    DisplayProperties model = defaultDisplayProperties(kFolder);
    ASSERT_TRUE(readBytes(joinLines(lines), model).ok());
    EXPECT_EQ(model.View3D.TextureFileFront, QStringLiteral("/tex/my front.bmp"));
    EXPECT_EQ(model.Capture.Filename, QStringLiteral("/data/run 1.dat"));
    // Only the leading number counts; the stray "x" after it is ignored.
    EXPECT_EQ(model.View3D.LightIntensity, 3);
}

TEST(PropertiesFile, LineFeedOnlyFilesAreRead)
{
    const DisplayProperties source = changedEverywhere();
    QByteArray bytes = fileBytes(source);
    // Bare LF line ends must read as well as the CRLF the writer produces.
    bytes.replace("\r\n", "\n");
    DisplayProperties model = defaultDisplayProperties(kFolder);
    ASSERT_TRUE(readBytes(bytes, model).ok());
    EXPECT_EQ(model.Capture, source.Capture);
}

TEST(PropertiesFile, FileThatBreaksOffChangesNothing)
{
    const DisplayProperties defaults = defaultDisplayProperties(kFolder);
    const QStringList lines = fileLines(changedEverywhere());
    struct Case {
        qsizetype keep;   // lines kept
        int line;         // line where reading stopped
        bool caption;     // an item caption was expected there
    };
    const Case cases[] = {{1, 2, false}, {3, 4, true}, {500, 501, true}, {lines.size() - 1, int(lines.size()), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        DisplayProperties model = defaults;
        const PropertiesFileResult r = readBytes(joinLines(lines.mid(0, c.keep)), model);
        EXPECT_EQ(r.error, PropertiesFileError::Truncated);
        EXPECT_EQ(r.line, c.line);
        // The expected caption is empty exactly when the file ends inside the header.
        EXPECT_EQ(r.expectedCaption.isEmpty(), !c.caption);
        EXPECT_EQ(model, defaults);
    }
}

TEST(PropertiesFile, FilesByName)
{
    QTemporaryDir dir;
    // The file name contains a space, so saving and loading by name must keep it whole.
    const QString name = dir.filePath(QStringLiteral("set 1.pro"));
    const DisplayProperties source = changedEverywhere();
    ASSERT_TRUE(savePropertiesFile(name, source, kProduct, kCreated, kEnglish).ok());
    DisplayProperties model = defaultDisplayProperties(kFolder);
    ASSERT_TRUE(loadPropertiesFile(name, model).ok());
    EXPECT_EQ(model.Histogram, source.Histogram);

    model = defaultDisplayProperties(kFolder);
    // A file that does not exist gives Missing rather than a read failure.
    EXPECT_EQ(loadPropertiesFile(dir.filePath(QStringLiteral("none.pro")), model).error,
              PropertiesFileError::Missing);
    const PropertiesFileResult write =
        savePropertiesFile(dir.filePath(QStringLiteral("no/such/dir.pro")), source, kProduct, kCreated);
    EXPECT_EQ(write.error, PropertiesFileError::WriteFailed);
    EXPECT_FALSE(write.detail.isEmpty());

    // The device is built with 100 and the whole file is written into it. The failure comes back
    // as WriteFailed with the detail "No space left on device".
    zl604::testing::LimitedDevice full(100);
    full.open(QIODevice::WriteOnly);
    const PropertiesFileResult partial = writePropertiesFile(full, source, kProduct, kCreated);
    EXPECT_EQ(partial.error, PropertiesFileError::WriteFailed);
    EXPECT_EQ(partial.detail, QStringLiteral("No space left on device"));
}

TEST(PropertiesFile, Messages)
{
    const QString f = QStringLiteral("C:\\a.pro");
    struct Case {
        PropertiesFileError error;
        const char* text;
        bool warning;
    };
    // Every message puts the file name on its own line and the reason after a blank line. Only
    // ReadFailed and WriteFailed append the detail. UnexpectedCaption and Truncated are not
    // warnings; the other kinds are.
    const Case cases[] = {
        {PropertiesFileError::Missing,
         "The selected Properties File does not exist:\nC:\\a.pro\n\nPlease select an existing file.", true},
        {PropertiesFileError::BadHeader, "The selected Properties File is not valid:\nC:\\a.pro\n\nInvalid header.",
         true},
        {PropertiesFileError::UnexpectedCaption,
         "An error occured. The Properties File is not valid:\nC:\\a.pro\n\nUnexpected item caption.", false},
        {PropertiesFileError::InvalidData, "The selected Properties File is not valid:\nC:\\a.pro\n\nInvalid data.",
         true},
        {PropertiesFileError::Truncated,
         "An error occured. The Properties File is not valid:\nC:\\a.pro\n\nUnexpected end of file.", false},
        {PropertiesFileError::ReadFailed,
         "An error occured. The Properties File could not be read:\nC:\\a.pro\n\nPermission denied", true},
        {PropertiesFileError::WriteFailed,
         "An error occured. The Properties File could not be written:\nC:\\a.pro\n\nPermission denied", true},
    };
    for (const Case& c : cases) {
        const PropertiesFileMessage m =
            propertiesFileMessage({c.error, 7, QStringLiteral("x"), QStringLiteral("Permission denied")}, f);
        EXPECT_EQ(m.text, QString::fromLatin1(c.text));
        EXPECT_EQ(m.warning, c.warning);
    }
    // The name check text and the overwrite question follow the same layout: file on its own line,
    // then a blank line.
    EXPECT_EQ(invalidPropertiesFileNameText(f),
              QStringLiteral("No or invalid Properties File selected:\nC:\\a.pro\n\n"
                             "Please select a valid filename with the suffix '.pro'."));
    EXPECT_EQ(propertiesOverwriteQuestion(f),
              QStringLiteral("The selected Properties File already exists:\nC:\\a.pro\n\nDo you want to overwrite the file?"));
}

TEST(PropertiesFile, SaveAsNameChecks)
{
    struct Case {
        const char* name;
        bool valid;
    };
    // The ".pro" suffix matches in any case. The name before it must not be empty or only blanks,
    // nothing may follow the suffix, and inner spaces and names without a folder are allowed.
    const Case cases[] = {
        {"a.pro", true},           {"/data/a.PrO", true},   {"/data/set 1.pro", true},
        {"/data/.pro", false},     {"/data/  .pro", false}, {"/data/x.pr", false},
        {"/data/abc.pro ", false}, {"/data/abc.dat", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidPropertiesFileName(QString::fromLatin1(c.name)), c.valid) << c.name;
}
