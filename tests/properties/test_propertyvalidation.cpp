// The editor's verdict on a changed item value (taken, rewritten, refused with
// which message) and how an accepted value reaches the model, including the
// read-only switching of the axis items by the auto-range switches.

#include "properties/propertyvalidation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <span>

#include <ostream>

using namespace zl604;

namespace {

// Fixed English locale, so the verdicts and help texts read the same on any test machine: decimal
// point, and thousands separators such as "1,000" and "-1,000,000".
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Positions in the vector built by allPagesInFileOrder. Only the pages these tests open are named,
// and each is used through pages.at, which throws on a bad index.
enum Page { Text0 = 0, Yt0 = 3, Yt1 = 4, NoiseAna0 = 6, NoiseAna2 = 8, Drift2 = 11, View3D = 12, Capture = 13 };

// One row of a verdict table. Which field of the verdict is compared with expected depends on
// outcome: the message for Refused, the text for any other outcome.
struct Case {
    int page;
    const char* caption;
    const char* text;
    EditOutcome outcome;
    const char* expected;  // the accepted text, or the refusal message
};

class ValidationTest : public ::testing::Test {
protected:
    // gtest makes a new fixture for each test, so every test starts from the defaults. Members are
    // built in declaration order, so model must stay declared above pages, which are made from it.
    // Tests rely on the pages working on this same model: they change model fields and expect
    // validation to see the change, and they read back what applyItemText wrote.
    DisplayProperties model = defaultDisplayProperties(QStringLiteral("/opt/zl604"));
    std::vector<PropertyPage> pages = allPagesInFileOrder(model, kEnglish);

    // Finds an item by its caption on the given page. On a miss it records a non-fatal failure and
    // returns a shared static placeholder rather than dereferencing null. The test then keeps
    // running, and its later expectations fail against the placeholder.
    PropertyItem& item(int page, const QString& caption)
    {
        PropertyItem* found = findItem(pages.at(page), caption);
        if (found == nullptr) {
            ADD_FAILURE() << "no item " << caption.toStdString() << " on page " << page;
            static PropertyItem none;
            return none;
        }
        return *found;
    }

    // Validates the text as if typed into the item, in English unless a locale is given.
    EditVerdict check(int page, const QString& caption, const QString& text, const QLocale& locale = kEnglish)
    {
        return validateEdit(pages.at(page), item(page, caption), text, locale);
    }

    // Runs a table of cases through check. SCOPED_TRACE tags every failure with "caption <- text",
    // so a bad row can be found in the output. The table strings are plain ASCII, and
    // QString::fromLatin1 reads them unchanged.
    void expectVerdicts(std::span<const Case> cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.caption) + " <- " + c.text);
            const EditVerdict verdict = check(c.page, QString::fromLatin1(c.caption), QString::fromLatin1(c.text));
            EXPECT_EQ(verdict.outcome, c.outcome);
            EXPECT_EQ(c.outcome == EditOutcome::Refused ? verdict.message : verdict.text,
                      QString::fromLatin1(c.expected));
        }
    }
};

// Prefixes of the range refusals. A full axis refusal is one of these followed by the item's help
// text, which gives the axis end, trace, plot and valid range.
const QString kVerticalNonNumeric = QStringLiteral(
    "Invalid setting for Vertical Axis.\nPlease enter a numeric value within the valid range.\n\n");
const QString kVerticalOutside = QStringLiteral(
    "Invalid setting for Vertical Axis.\nPlease enter a value within the valid range.\n\n");
const QString kHorizontalOutside = QStringLiteral(
    "Invalid setting for Horizontal Axis.\nPlease enter a value within the valid range.\n\n");
// Joins the axis name to a condition that names both ends, for example "Top > Bot". The operator
// in the condition shows whether the two ends may be equal.
const QString kCondition = QStringLiteral("\n\nPlease meet the following condition:\n");

// Covers the checks in the order the tables show them: text that is not a number, a value outside
// the range, an end on the wrong side of its partner, and then how an accepted value is rewritten.
// On Yt0 the default bottom is 0, so a top of 0 or -5 fails the ordering check, not the range
// check. A top of 1000 is accepted and shown as "1000.0". Typing the current 359.999 gives
// Unchanged.
TEST_F(ValidationTest, AxisEndsOfThePlotPages)
{
    const QString ytTopHelp = QStringLiteral("Vertical axis top of trace A of plot Channel 1\nValid range: -1,000 to 1,000");
    const QString ytBotHelp1 = QStringLiteral("Vertical axis bottom of Trace Z of plot Channel 8\nValid range: -1,000,000 to 1,000,000");
    const QString driftTopHelp = QStringLiteral("Vertical Axis Top of Trace X of Plot Channel 1\nValid range: -10 to 10");
    const QString noiseMaxHelp = QStringLiteral("Horizontal Axis Max of Trace A of Plot Channel 1\nValid range: 0 to 360");

    // Local row type with QString fields, so the expected messages can be built by joining the
    // shared prefixes with the help texts. It takes the place of Case here.
    const struct {
        int page;
        QString caption;
        QString text;
        EditOutcome outcome;
        QString expected;
    } cases[] = {
        // Y/t, Angular Data, Channel 1 trace A: bottom 0, top 359.999
        {Yt0, "Channel 1 Y-Axis Top Trace A", "abc", EditOutcome::Refused, kVerticalNonNumeric + ytTopHelp},
        {Yt0, "Channel 1 Y-Axis Top Trace A", "", EditOutcome::Refused, kVerticalNonNumeric + ytTopHelp},
        {Yt0, "Channel 1 Y-Axis Top Trace A", "1000.5", EditOutcome::Refused, kVerticalOutside + ytTopHelp},
        {Yt0, "Channel 1 Y-Axis Top Trace A", "0", EditOutcome::Refused,
         "Invalid setting for Vertical Axis." + kCondition
             + "Channel 1 Y-Axis Top Trace A > Channel 1 Y-Axis Bot Trace A"},
        {Yt0, "Channel 1 Y-Axis Top Trace A", "-5", EditOutcome::Refused,
         "Invalid setting for Vertical Axis." + kCondition
             + "Channel 1 Y-Axis Top Trace A > Channel 1 Y-Axis Bot Trace A"},
        {Yt0, "Channel 1 Y-Axis Bot Trace A", "359.999", EditOutcome::Refused,
         "Invalid setting for Vertical Axis." + kCondition
             + "Channel 1 Y-Axis Bot Trace A < Channel 1 Y-Axis Top Trace A"},
        // a value that only rounds onto the bottom in the display format is no top either
        {Yt0, "Channel 1 Y-Axis Top Trace A", "0.00000001", EditOutcome::Refused,
         "Invalid setting for Vertical Axis." + kCondition
             + "Channel 1 Y-Axis Top Trace A > Channel 1 Y-Axis Bot Trace A"},
        {Yt0, "Channel 1 Y-Axis Top Trace A", "1000", EditOutcome::Accepted, "1000.0"},
        {Yt0, "Channel 1 Y-Axis Top Trace A", "12.345678912", EditOutcome::Accepted, "12.3456789"},
        {Yt0, "Channel 1 Y-Axis Bot Trace A", "-1000", EditOutcome::Accepted, "-1000.0"},
        {Yt0, "Channel 1 Y-Axis Top Trace A", "359.999", EditOutcome::Unchanged, "359.999"},
        // Y/t, Vector Length: integer format, six-digit limits
        {Yt1, "Channel 8 Y-Axis Bot Trace Z", "-1000001", EditOutcome::Refused, kVerticalOutside + ytBotHelp1},
        {Yt1, "Channel 8 Y-Axis Bot Trace Z", "-260000.4", EditOutcome::Accepted, "-260000"},
        // drift, Vector Angle: the drift help texts
        {Drift2, "Channel 1 Y-Axis Top Trace X", "10.5", EditOutcome::Refused, kVerticalOutside + driftTopHelp},
        {Drift2, "Channel 1 Y-Axis Top Trace X", "0.05", EditOutcome::Accepted, "0.05"},
        {Drift2, "Channel 1 Y-Axis Top Trace X", "-0.1", EditOutcome::Refused,
         "Invalid setting for Vertical Axis." + kCondition
             + "Channel 1 Y-Axis Top Trace X > Channel 1 Y-Axis Bot Trace X"},
        // noise analysis: Max may equal Min
        {NoiseAna0, "Channel 1 Trace A X-Axis Max", "0", EditOutcome::Accepted, "0.0"},
        {NoiseAna0, "Channel 1 Trace A X-Axis Min", "359.999", EditOutcome::Accepted, "359.999"},
        {NoiseAna0, "Channel 1 Trace A X-Axis Min", "360", EditOutcome::Refused,
         "Invalid setting for Horizontal Axis." + kCondition
             + "Channel 1 Trace A X-Axis Min <= Channel 1 Trace A X-Axis Max"},
        {NoiseAna0, "Channel 1 Trace A X-Axis Max", "-1", EditOutcome::Refused, kHorizontalOutside + noiseMaxHelp},
        // Vector Angle limits are single precision: 3.14160001 is 3.1416 as a float
        {NoiseAna2, "Channel 1 Trace X X-Axis Max", "3.14160001", EditOutcome::Accepted, "3.14160001"},
        {NoiseAna2, "Channel 1 Trace X X-Axis Max", "3.1417", EditOutcome::Refused,
         kHorizontalOutside
             + "Horizontal Axis Max of Trace X of Plot Channel 1\nValid range: -3 to 3"},
    };
    // Same check as expectVerdicts, but over QString rows, so no Latin-1 conversion is needed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString() + " <- " + c.text.toStdString());
        const EditVerdict verdict = check(c.page, c.caption, c.text);
        EXPECT_EQ(verdict.outcome, c.outcome);
        EXPECT_EQ(c.outcome == EditOutcome::Refused ? verdict.message : verdict.text, c.expected);
    }
}

// On the noise-analysis page, Max may equal Min. This test follows an equal value from the verdict
// all the way into the model field.
TEST_F(ValidationTest, NoiseMaxEqualToMinIsAcceptedAndWrittenToTheModel)
{
    PropertyPage& page = pages.at(NoiseAna0);
    PropertyItem& max = item(NoiseAna0, QStringLiteral("Channel 2 Trace B X-Axis Max"));
    // Only the model is changed here, not the Min item's text. Validation must therefore take the
    // Min bound from the model, or it would still compare against the default.
    model.Histogram.RangeMin[0][1][1] = 20.0;
    const EditVerdict verdict = validateEdit(page, max, QStringLiteral("20"), kEnglish);
    ASSERT_EQ(verdict.outcome, EditOutcome::Accepted);
    // The verdict's rewritten text, not the typed "20", is what gets applied. The model must then
    // read exactly 20.0.
    EXPECT_TRUE(applyItemText(page, max, verdict.text, kEnglish).applied);
    EXPECT_EQ(model.Histogram.RangeMax[0][1][1], 20.0);
}

// Under a German locale, "12,5" parses as 12.5. The verdict keeps the comma, and the model field
// for Channel 3 Trace B on this page receives 12.5.
TEST_F(ValidationTest, NumbersAreReadAndShownInTheUsersLocale)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    PropertyPage& page = pages.at(Yt0);
    PropertyItem& top = item(Yt0, QStringLiteral("Channel 3 Y-Axis Top Trace B"));
    const EditVerdict verdict = validateEdit(page, top, QStringLiteral("12,5"), german);
    ASSERT_EQ(verdict.outcome, EditOutcome::Accepted);
    EXPECT_EQ(verdict.text, QStringLiteral("12,5"));
    EXPECT_TRUE(applyItemText(page, top, verdict.text, german).applied);
    EXPECT_EQ(model.PlotYt.RangeMax[0][2][1], 12.5);
}

// The camera and light angles accept values from -90 to 90 inclusive: 90.0 passes and 90.1 and
// -90.05 fail. Accepted angles are shown with one decimal, so "12.34" becomes "12.3". Unlike the
// axis refusals, these messages carry no help text. The intensity text "100 %" passes unchanged.
TEST_F(ValidationTest, CameraAndLightPositions)
{
    const Case cases[] = {
        {View3D, "Camera Vertical", "90.0", EditOutcome::Accepted, "90.0"},
        {View3D, "Camera Vertical", "90.1", EditOutcome::Refused,
         "Invalid setting for Camera.\nPlease enter a value within the valid range."},
        {View3D, "Camera Horizontal", "-90", EditOutcome::Accepted, "-90.0"},
        {View3D, "Camera Horizontal", "left", EditOutcome::Refused,
         "Invalid setting for Camera.\nPlease enter a numeric value within the valid range."},
        {View3D, "Light Vertical", "-90.05", EditOutcome::Refused,
         "Invalid setting for Light.\nPlease enter a value within the valid range."},
        {View3D, "Light Horizontal", "", EditOutcome::Refused,
         "Invalid setting for Light.\nPlease enter a numeric value within the valid range."},
        {View3D, "Light Horizontal", "12.34", EditOutcome::Accepted, "12.3"},
        {View3D, "Light Intensity", "100 %", EditOutcome::Accepted, "100 %"},
    };
    expectVerdicts(cases);
}

// A texture item accepts a path only if it names an existing file. A missing file is refused with
// the item caption and "File not found.", and a folder path is refused too.
TEST_F(ValidationTest, TextureFileMustExist)
{
    // The temporary directory and the empty file made in it are removed when dir goes out of scope
    // at the end of the test.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("front.bmp"));
    // The file is empty; the check only needs it to exist.
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_EQ(check(View3D, QStringLiteral("Texture File Front"), existing).outcome, EditOutcome::Accepted);
    const EditVerdict missing = check(View3D, QStringLiteral("Texture File Top"), dir.filePath(QStringLiteral("top.bmp")));
    EXPECT_EQ(missing.outcome, EditOutcome::Refused);
    EXPECT_EQ(missing.message, QStringLiteral("Texture File Top.\nFile not found."));
    // a folder is no bitmap
    EXPECT_EQ(check(View3D, QStringLiteral("Texture File Left"), dir.path()).outcome, EditOutcome::Refused);
}

// Duration takes whole numbers from 0 to 1000000 inclusive, and a fraction is rounded away:
// "3600.4" becomes "3600". Filename is trimmed of surrounding spaces and must end in ".dat" in any
// letter case, with at least one character before the suffix. A path whose folder does not exist
// gets its own, shorter message. Comment accepts empty text, and a channel item accepts "Discard".
TEST_F(ValidationTest, CaptureDurationAndFilename)
{
    const Case cases[] = {
        {Capture, "Duration", "abc", EditOutcome::Refused,
         "Invalid entry: Duration\nPlease enter a numeric value within the specified range."},
        {Capture, "Duration", "1000001", EditOutcome::Refused,
         "Invalid entry: Duration\nPlease enter a value within the specified range."},
        {Capture, "Duration", "-1", EditOutcome::Refused,
         "Invalid entry: Duration\nPlease enter a value within the specified range."},
        {Capture, "Duration", "3600.4", EditOutcome::Accepted, "3600"},
        {Capture, "Duration", "0", EditOutcome::Accepted, "0"},
        {Capture, "Duration", "1000000", EditOutcome::Accepted, "1000000"},
        // the length and suffix tests: 5 characters will do, the suffix in any case
        {Capture, "Filename", "a.dat", EditOutcome::Accepted, "a.dat"},
        {Capture, "Filename", "b.DaT", EditOutcome::Accepted, "b.DaT"},
        {Capture, "Filename", "  b.dat ", EditOutcome::Accepted, "b.dat"},
        {Capture, "Filename", "c.txt", EditOutcome::Refused,
         "No or invalid Capture File:\nc.txt\n\nPlease enter a valid filename with the suffix '.dat'."},
        {Capture, "Filename", ".dat", EditOutcome::Refused,
         "No or invalid Capture File:\n.dat\n\nPlease enter a valid filename with the suffix '.dat'."},
        {Capture, "Filename", "/no/such/folder/x.dat", EditOutcome::Refused,
         "Invalid Capture File:\n/no/such/folder/x.dat"},
        {Capture, "Comment", "", EditOutcome::Accepted, ""},
        {Capture, "Channel 3", "Discard", EditOutcome::Accepted, "Discard"},
    };
    expectVerdicts(cases);
}

// The same filename checks, reached without the fixture. When the name was Selected in a dialog,
// the messages say "selected" and "select" instead of the wording used for a typed name. A name
// that passes gives nullopt.
TEST(CaptureFileName, ChosenWithTheDialogUsesItsOwnWords)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(captureFileNameProblem(dir.filePath(QStringLiteral("run.DAT")), CaptureNameSource::Selected),
              std::nullopt);
    EXPECT_EQ(captureFileNameProblem(QStringLiteral("/tmp/run.txt"), CaptureNameSource::Selected),
              QStringLiteral("No or invalid Capture File selected:\n/tmp/run.txt\n\n"
                             "Please select a valid filename with the suffix '.dat'."));
    EXPECT_EQ(captureFileNameProblem(QStringLiteral("/no/such/folder/run.dat"), CaptureNameSource::Selected),
              QStringLiteral("Invalid Capture File selected:\n/no/such/folder/run.dat"));
    // a folder that carries the suffix cannot be written as a file
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub.dat")));
    EXPECT_NE(captureFileNameProblem(dir.filePath(QStringLiteral("sub.dat")), CaptureNameSource::Entered),
              std::nullopt);
}

// A colour accepts a non-negative number such as 255, but not a colour name or -1. A choice item
// accepts only its own choices, and its refusal carries an empty message.
TEST_F(ValidationTest, ColoursAndChoicesOnlyTakeTheirOwnValues)
{
    EXPECT_EQ(check(Text0, QStringLiteral("Background Color"), QStringLiteral("255")).outcome, EditOutcome::Accepted);
    EXPECT_EQ(check(Text0, QStringLiteral("Background Color"), QStringLiteral("red")).outcome, EditOutcome::Refused);
    EXPECT_EQ(check(Text0, QStringLiteral("Background Color"), QStringLiteral("-1")).outcome, EditOutcome::Refused);
    EXPECT_EQ(check(Text0, QStringLiteral("Channel 1 Average Update"), QStringLiteral("No")).outcome,
              EditOutcome::Accepted);
    const EditVerdict maybe = check(Text0, QStringLiteral("Channel 1 Average Update"), QStringLiteral("Maybe"));
    EXPECT_EQ(maybe.outcome, EditOutcome::Refused);
    EXPECT_TRUE(maybe.message.isEmpty());
}

// Turning a Y/t channel's auto range on sets RangeAuto for Channel 2 on this page to 1. It also
// makes that channel's four top and bottom items read-only and lists their captions in
// readOnlyChanged, in the order given here. Turning it off reports the same four captions and
// makes them editable again. Channel 1's items are never touched.
TEST_F(ValidationTest, AutoRangeSwitchLocksTheAxisItemsOfItsChannel)
{
    PropertyPage& page = pages.at(Yt0);
    PropertyItem& autoRange = item(Yt0, QStringLiteral("Channel 2 Y-Axis Auto Range"));
    const QStringList locked{QStringLiteral("Channel 2 Y-Axis Top Trace A"), QStringLiteral("Channel 2 Y-Axis Bot Trace A"),
                             QStringLiteral("Channel 2 Y-Axis Top Trace B"), QStringLiteral("Channel 2 Y-Axis Bot Trace B")};

    ApplyResult result = applyItemText(page, autoRange, QStringLiteral("Enabled"), kEnglish);
    EXPECT_TRUE(result.applied);
    EXPECT_EQ(model.PlotYt.RangeAuto[0][1], 1);
    EXPECT_EQ(result.readOnlyChanged, locked);
    for (const QString& caption : locked)
        EXPECT_TRUE(item(Yt0, caption).readOnly) << caption.toStdString();
    EXPECT_FALSE(item(Yt0, QStringLiteral("Channel 1 Y-Axis Top Trace A")).readOnly);

    result = applyItemText(page, autoRange, QStringLiteral("Disabled"), kEnglish);
    EXPECT_EQ(result.readOnlyChanged, locked);
    EXPECT_FALSE(item(Yt0, QStringLiteral("Channel 2 Y-Axis Top Trace A")).readOnly);
}

// On the noise page, auto range belongs to one trace of one channel. Disabling it for Trace B
// unlocks only Trace B's Min and Max, while Trace A's Max stays read-only because its own switch
// is still on.
TEST_F(ValidationTest, NoiseAutoRangeLocksOnlyItsOwnTrace)
{
    // noise-analysis auto range is on by default
    PropertyPage& page = pages.at(NoiseAna0);
    const ApplyResult result = applyItemText(page, item(NoiseAna0, QStringLiteral("Channel 1 Trace B X-Axis Auto Range")),
                                             QStringLiteral("Disabled"), kEnglish);
    EXPECT_EQ(result.readOnlyChanged,
              (QStringList{QStringLiteral("Channel 1 Trace B X-Axis Min"), QStringLiteral("Channel 1 Trace B X-Axis Max")}));
    EXPECT_TRUE(item(NoiseAna0, QStringLiteral("Channel 1 Trace A X-Axis Max")).readOnly);
}

// Each accepted text is converted to its field's type: an integer duration, the choice "Discard"
// stored as 1 in the slot of Channel 4, an unsigned colour, and a float camera angle.
TEST_F(ValidationTest, AcceptedTextsReachTheirFields)
{
    PropertyPage& capture = pages.at(Capture);
    EXPECT_TRUE(applyItemText(capture, item(Capture, QStringLiteral("Duration")), QStringLiteral("3600"), kEnglish).applied);
    EXPECT_EQ(model.Capture.Duration, 3600);
    EXPECT_TRUE(applyItemText(capture, item(Capture, QStringLiteral("Channel 4")), QStringLiteral("Discard"), kEnglish).applied);
    EXPECT_EQ(model.Capture.CaptureChannel[3], 1);
    EXPECT_TRUE(applyItemText(capture, item(Capture, QStringLiteral("Filename")), QStringLiteral("/tmp/x.dat"), kEnglish).applied);
    EXPECT_EQ(model.Capture.Filename, QStringLiteral("/tmp/x.dat"));

    PropertyPage& view = pages.at(View3D);
    EXPECT_TRUE(applyItemText(view, item(View3D, QStringLiteral("Background Color")), QStringLiteral("255"), kEnglish).applied);
    EXPECT_EQ(model.View3D.ColBack, 255U);
    EXPECT_TRUE(applyItemText(view, item(View3D, QStringLiteral("Camera Vertical")), QStringLiteral("-12.5"), kEnglish).applied);
    EXPECT_EQ(model.View3D.CameraPosVer, -12.5F);

    // a text that is no value of the item leaves the field alone
    const DisplayProperties before = model;
    // A text that is not a value of its item returns applied == false. The comparison below needs
    // DisplayProperties to support operator== and checks that no field anywhere moved.
    EXPECT_FALSE(applyItemText(view, item(View3D, QStringLiteral("Camera Horizontal")), QStringLiteral("x"), kEnglish).applied);
    EXPECT_FALSE(applyItemText(view, item(View3D, QStringLiteral("Show Textures")), QStringLiteral("Maybe"), kEnglish).applied);
    EXPECT_EQ(model, before);
}

} // namespace
