// zl604cli driven in-process: its own line (help, version, usage errors), the
// capture command from a capture file and from the simulated System with the
// window's checks and messages, validate and check-firmware on files written
// by the program and on damaged copies.

#include "clirun.h"

#include "cli/interrupt.h"
#include "charts/driftchartdata.h"
#include "charts/histogramchartdata.h"
#include "core/versioninfo.h"
#include "firmware/firmwarefile.h"
#include "firmwarefixtures.h"
#include "link/simulatedsettings.h"
#include "processing/capturefilereader.h"
#include "processing/capturestartwarning.h"
#include "processing/noisestatistics.h"
#include "properties/displayproperties.h"
#include "properties/propertiesfile.h"
#include "settings/settingsvalues.h"
#include "settings/setupfile.h"

#include <QTemporaryDir>
#include <QTimer>

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace zl604;
using zl604::testing::CliResult;
using zl604::testing::runCli;
using zl604::testing::writeCaptureFile;

namespace {

// Creation time handed to every save call below, fixed so that the written headers do not take the
// current time.
const QDateTime kCreated(QDate(2024, 3, 5), QTime(14, 3, 4));

// Records of Channels 1..4 (index 0..3) every 2 ms, with the time stamp
// wrapping half-way.
std::vector<MeasurementRecord> fourChannels(int instants, qint32 firstStamp = 85898220)
{
    // Records are ordered by instant, four per instant, so the record of instant i and Channel
    // index c sits at 4*i + c. AngularDataA (10c + 0.001i) and VectorLengthX (1000c + i) tell each
    // record apart.
    std::vector<MeasurementRecord> records;
    for (int i = 0; i < instants; ++i) {
        for (int c = 0; c < 4; ++c) {
            MeasurementRecord r;
            r.Channel = static_cast<qint16>(c);
            r.AngularDataA = 10.0f * static_cast<float>(c) + 0.001f * static_cast<float>(i);
            r.AngularDataB = 180.5f;
            r.VectorLengthX = 1000 * c + i;
            r.VectorAngleY = -0.25f;
            r.PacketNumber = i;
            // The sum is formed in 64 bits before the modulo. With the default first stamp, i = 0
            // gives 85898220 and i = 1 gives 85900220 % 85899220 = 1000. So the stamps wrap
            // between the first and second instant and then rise by 2000 per instant.
            r.TimeStamp = static_cast<qint32>((static_cast<qint64>(firstStamp) + 2000LL * i) % 85899220);
            records.push_back(r);
        }
    }
    return records;
}

// Fixture shared by the command tests: each test gets its own temporary directory and starts with
// a cleared interrupt flag.
class CliCommandsTest : public ::testing::Test {
protected:
    // A stop request left over from an earlier test, such as the timer in the simulated-capture
    // test, would end the next capture at once. The flag is therefore cleared before each test.
    void SetUp() override { cli::clearInterrupt(); }
    void TearDown() override
    {
        cli::clearInterrupt();
        // One test switches the default locale to German. Restoring English (United States) keeps
        // the number formats that later tests expect.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // Builds an absolute name inside this test's temporary directory; the file need not exist yet.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    static QByteArray bytesOf(const QString& name)
    {
        QFile f(name);
        // A file that cannot be opened yields an empty array, so a missing output compares as
        // empty instead of failing here.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeBytes(const QString& name, const QByteArray& bytes)
    {
        QFile f(name);
        // ASSERT_TRUE in a void helper returns from the helper only. The calling test goes on, but
        // it is marked failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // QTemporaryDir removes itself along with the fixture, so files written by one test are not
    // seen by the next.
    QTemporaryDir dir;
};

} // namespace

TEST_F(CliCommandsTest, OwnLineHelpVersionAndUsageErrors)
{
    // The version line goes to stdout, with exit code 0.
    const CliResult version = runCli({QStringLiteral("--version")});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, QStringLiteral("zl604cli 1.0.0 (ZL604Tools)\n"));

    const CliResult help = runCli({QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    // Each of the five command names must appear somewhere in the general help.
    for (const char* command : {"capture", "noise", "drift", "check-firmware", "validate"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(command))) << command;

    // Help for a single command also goes to stdout, leaves stderr empty and exits with 0, unlike
    // a usage error.
    const CliResult commandHelp = runCli({QStringLiteral("noise"), QStringLiteral("--help")});
    EXPECT_EQ(commandHelp.code, 0);
    EXPECT_TRUE(commandHelp.out.contains(QStringLiteral("--samples")));
    EXPECT_TRUE(commandHelp.err.isEmpty());

    struct Case {
        QStringList arguments;
        std::string error;   // the first line on stderr
    };
    // in.dat is never written, so every case that names it must fail on its arguments before any
    // file is read.
    const QString dat = path("in.dat");
    // Each case pairs a command line with the first stderr line it must produce. They cover
    // missing or unknown commands, missing options, bad values (channel 0, the descending range
    // 3-1, an unknown column XY, unknown delimiter and line-end names, simulated:0), an unknown
    // option, a second file argument, and suffixes a command does not accept.
    const Case cases[] = {
        {{}, "zl604cli: missing command"},
        {{"measure"}, "zl604cli: unknown command 'measure'"},
        {{"capture", "--out", "a.dat"}, "zl604cli capture: missing option --seconds"},
        {{"capture", "--seconds", "1"}, "zl604cli capture: missing option --out"},
        {{"capture", "--seconds", "-1", "--out", "a.dat"}, "zl604cli capture: invalid value '-1' of --seconds"},
        {{"capture", "--seconds", "1", "--out", "a.dat", "--channels", "0"},
         "zl604cli capture: invalid value '0' of --channels"},
        {{"capture", "--seconds", "1", "--out", "a.dat", "--channels", "3-1"},
         "zl604cli capture: invalid value '3-1' of --channels"},
        {{"capture", "--seconds", "1", "--out", "a.dat", "--columns", "AD,XY"},
         "zl604cli capture: invalid value 'AD,XY' of --columns"},
        {{"capture", "--seconds", "1", "--out", "a.dat", "--columns", "AD,ad"},
         "zl604cli capture: invalid value 'AD,ad' of --columns"},
        {{"capture", "--seconds", "1", "--out", "a.dat", "--delimiter", "pipe"},
         "zl604cli capture: invalid value 'pipe' of --delimiter"},
        {{"capture", "--seconds", "1", "--out", "a.dat", "--eol", "lfcr"},
         "zl604cli capture: invalid value 'lfcr' of --eol"},
        {{"capture", "--seconds", "1", "--out", "a.dat", "--source", "simulated:0"},
         "zl604cli capture: invalid value 'simulated:0' of --source"},
        {{"capture", "--seconds", "1", "--out", "a.dat", "--speed", "2"}, "zl604cli capture: Unknown option 'speed'."},
        {{"noise", dat, "--channel", "9", "--kind", "angular"}, "zl604cli noise: invalid value '9' of --channel"},
        {{"noise", dat, "--channel", "1", "--kind", "phase"}, "zl604cli noise: invalid value 'phase' of --kind"},
        {{"noise", dat, "--channel", "1"}, "zl604cli noise: missing option --kind"},
        {{"noise", "--channel", "1", "--kind", "angular"}, "zl604cli noise: missing argument FILE.dat"},
        {{"drift", dat, "--slot", "2s"}, "zl604cli drift: invalid value '2s' of --slot"},
        {{"drift", dat, dat, "--slot", "1s"}, "zl604cli drift: unexpected argument '" + dat.toStdString() + "'"},
        {{"validate", "notes.txt"}, "zl604cli validate: 'notes.txt' is not a .pro, .set, .dri, .his or .dat file"},
        {{"check-firmware", "image.bin"},
         "zl604cli check-firmware: 'image.bin' is not a firmware file (.dsp, .fpg, .dis or .pre)"},
        {{"check-firmware", "code.dsp", "--dump", "x.txt"},
         "zl604cli check-firmware: --dump needs a display board (.dis) or preamplifier (.pre) file"},
    };
    for (const Case& c : cases) {
        // Adds the failing case's arguments to the failure output.
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliResult r = runCli(c.arguments);
        // Every usage error ends with exit code 2, distinct from the code 1 given for refused
        // files further down.
        EXPECT_EQ(r.code, 2);
        // Only the first stderr line is compared, because a usage error adds a second line
        // pointing to the command's help, as the process test shows.
        EXPECT_EQ(r.err.section(u'\n', 0, 0), QString::fromStdString(c.error));
        EXPECT_TRUE(r.out.isEmpty());
    }
    // a.dat is a relative name and would land in the working directory; none of the refused
    // command lines may have created it.
    EXPECT_FALSE(QFile::exists(QStringLiteral("a.dat")));
}

TEST_F(CliCommandsTest, CaptureFromAFileTakesTheRecordedSecondsChannelsAndColumnsAsked)
{
    const QString source = path("source.dat");
    // 1500 instants at 2 ms cover 3 s, which gives 6000 records across the four channels.
    const std::vector<MeasurementRecord> records = fourChannels(1500);   // 3 s; the stamps wrap after the first instant
    ASSERT_TRUE(writeCaptureFile(source, records));
    // The values as the file holds them (seven digits of a single).
    const std::vector<MeasurementRecord> inFile = loadCaptureFile(source).contents.records;
    ASSERT_EQ(inFile.size(), records.size());
    const QString out = path("subset.dat");

    // Channels 2 and 4 are indices 1 and 3, and only the first 2 of the 3 recorded seconds are
    // taken.
    const CliResult r = runCli({"capture", "--seconds", "2", "--out", out, "--source", source, "--channels", "2,4",
                                "--columns", "TS,AD", "--delimiter", "comma", "--eol", "lf", "--comment",
                                "re-captured"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    // runCli is not a terminal here, so nothing at all is written to stderr.
    EXPECT_TRUE(r.err.isEmpty());   // not a terminal: no progress line

    const CaptureFileRead read = loadCaptureFile(out);
    ASSERT_TRUE(read.ok()) << read.problem->message().toStdString();
    const CaptureSettings& layout = read.contents.header.layout;
    // The header follows the program's column order, not the order asked. "TS,AD" gives CH first,
    // then the two angular columns AD_A and AD_B, then TS.
    EXPECT_EQ(captureColumnHeader(layout), QStringLiteral("CH,AD_A,AD_B,TS"));
    EXPECT_EQ(layout.eol, QStringLiteral("\n"));
    EXPECT_EQ(layout.comment, QStringLiteral("re-captured"));
    EXPECT_EQ(read.contents.header.productName, versionInfo().productName);

    // Instants 0..999 are the first 2 recorded seconds, across the wrap of the stamps.
    ASSERT_EQ(read.contents.records.size(), 2000u);
    for (std::size_t i = 0; i < read.contents.records.size(); ++i) {
        const MeasurementRecord& got = read.contents.records[i];
        // Maps output record i to its source: instant i / 2, Channel index 1 for even i and 3 for
        // odd i. For example, i = 5 gives instant 2 and index 3, which is inFile[2 * 4 + 3] =
        // inFile[11].
        const MeasurementRecord& want = inFile[(i / 2) * 4 + (i % 2 == 0 ? 1 : 3)];
        ASSERT_EQ(got.Channel, want.Channel) << i;
        EXPECT_EQ(got.TimeStamp, want.TimeStamp) << i;
        EXPECT_EQ(got.AngularDataA, want.AngularDataA) << i;
        // Vector length is not among the columns asked, so it reads back as 0 even though the
        // source held 1000c + i.
        EXPECT_EQ(got.VectorLengthX, 0) << i;
    }

    // Duration 0: the whole recording.
    const QString whole = path("whole.dat");
    // With --seconds 0 and no other options, all 6000 records are copied.
    ASSERT_EQ(runCli({"capture", "--seconds", "0", "--out", whole, "--source", source}).code, 0);
    const CaptureFileRead all = loadCaptureFile(whole);
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all.contents.records.size(), records.size());
}

TEST_F(CliCommandsTest, CaptureSettingsFromAPropertiesFileAndTheirOverrides)
{
    DisplayProperties props = defaultDisplayProperties(dir.path());
    props.Capture.Comment = QStringLiteral("from the properties");
    props.Capture.DelimitingChar = 3;
    props.Capture.EolChar = 0;
    props.Capture.CaptureChannel.fill(1);
    props.Capture.CaptureChannel[4] = 0;   // Channel 5
    props.Capture.CaptureVL = props.Capture.CaptureVA = props.Capture.CaptureSE = props.Capture.CapturePN = 1;
    const QString pro = path("capture.pro");
    ASSERT_TRUE(savePropertiesFile(pro, props, QStringLiteral("ZL604Tools"), kCreated).ok());

    std::vector<MeasurementRecord> records;
    // Twenty records cycle through Channel indices 0..7 with stamps 0, 1000, ..., 19000. Their
    // other fields keep the values a default MeasurementRecord has.
    for (int i = 0; i < 20; ++i) {
        MeasurementRecord r;
        r.Channel = static_cast<qint16>(i % 8);
        r.TimeStamp = i * 1000;
        records.push_back(r);
    }
    const QString source = path("eight.dat");
    ASSERT_TRUE(writeCaptureFile(source, records));

    const QString out = path("five.dat");
    const CliResult r =
        runCli({"capture", "--seconds", "0", "--out", out, "--source", source, "--properties", pro, "--eol", "crlf"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QByteArray bytes = bytesOf(out);
    // Only the records whose Channel field is 4 (i = 4 and i = 12) are written, with stamps 4000
    // and 12000. The header carries the comment from the properties, and every line ends in CRLF
    // because --eol crlf overrides EolChar.
    EXPECT_TRUE(bytes.contains("\r\nfrom the properties\r\n\r\nCH AD_A AD_B TS\r\n4 0 0 4000\r\n4 0 0 12000\r\n"));
    // Ending on the i = 12 record shows that no record of another channel follows it.
    EXPECT_TRUE(bytes.endsWith("4 0 0 12000\r\n"));

    // A properties file the program refuses is refused with its message.
    writeBytes(pro, bytesOf(pro).left(300));
    const CliResult broken = runCli({"capture", "--seconds", "0", "--out", path("x.dat"), "--source", source,
                                     "--properties", pro});
    // A refused file gives exit code 1, not the usage code 2.
    EXPECT_EQ(broken.code, 1);
    DisplayProperties model = defaultDisplayProperties(dir.path());
    const PropertiesFileResult refused = loadPropertiesFile(pro, model);
    ASSERT_FALSE(refused.ok());
    // The expected text is what the properties reader itself reports for this file, with its CRLF
    // breaks turned into the LF breaks the command prints.
    EXPECT_EQ(broken.err.trimmed(),
              propertiesFileMessage(refused, pro).text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // No output file is created when the properties are refused.
    EXPECT_FALSE(QFile::exists(path("x.dat")));
}

TEST_F(CliCommandsTest, CaptureRefusalsWriteNothing)
{
    const QString source = path("source.dat");
    ASSERT_TRUE(writeCaptureFile(source, fourChannels(10)));
    const QString existing = path("existing.dat");
    // A file whose content must come through unchanged after a capture is pointed at it.
    writeBytes(existing, "keep me");
    QByteArray damaged = bytesOf(source);
    damaged.chop(1);   // the last line loses its line end
    const QString cut = path("cut.dat");
    writeBytes(cut, damaged);

    struct Case {
        const char* name;
        QStringList arguments;
        QString message;
    };
    // cutLine is 7 + 40 = 47, where 40 is the record count of fourChannels(10): 10 instants times
    // 4 channels.
    const QString cutLine = QString::number(7 + 40);
    // Each case is a command line that capture refuses with code 1, paired with the start of its
    // message. The cases are a wrong suffix, a bare ".dat" name, an existing output, a source
    // whose last line end is missing, a missing source, and an output folder that does not exist.
    const Case cases[] = {
        {"suffix", {"capture", "--seconds", "1", "--out", path("run.txt"), "--source", source},
         "Data capture not possible, invalid name of the Capture File:\n" + path("run.txt") +
             "\n\nPlease select a file with the suffix '.dat' prior to capture data."},
        {"name too short", {"capture", "--seconds", "1", "--out", ".dat", "--source", source},
         "Data capture not possible: No or invalid Capture File selected.\n"
         "Please select a file prior to capture data."},
        {"existing file", {"capture", "--seconds", "1", "--out", existing, "--source", source},
         "The selected Capture File already exists:\n" + existing +
             "\n\nPlease select an other Capture File or delete the existing one."},
        {"damaged source", {"capture", "--seconds", "1", "--out", path("new.dat"), "--source", cut},
         "The selected Capture File is not valid:\n" + cut + "\n\nLine " + cutLine +
             ": The last line has no line end: the file is incomplete."},
        {"missing source", {"capture", "--seconds", "1", "--out", path("new.dat"), "--source", path("none.dat")},
         "The selected Capture File does not exist:\n" + path("none.dat") + "\n\nPlease select an existing file."},
        {"folder missing", {"capture", "--seconds", "1", "--out", path("no/such/dir.dat"), "--source", source},
         "Data capture not possible, the Capture File cannot be created:\n" + path("no/such/dir.dat") + "\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult r = runCli(c.arguments);
        EXPECT_EQ(r.code, 1);
        // Only the start is compared, so any text after it, such as what follows the blank line of
        // the folder case, does not matter.
        EXPECT_TRUE(r.err.startsWith(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // The refusal left the existing file's content as it was.
    EXPECT_EQ(bytesOf(existing), QByteArray("keep me"));
    // No case created new.dat, whether the source was damaged or missing.
    EXPECT_FALSE(QFile::exists(path("new.dat")));

    // A decimal comma with "," as delimiter: the window would ask; the command refuses.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const CliResult ambiguous =
        runCli({"capture", "--seconds", "1", "--out", path("de.dat"), "--source", source, "--delimiter", "comma"});
    EXPECT_EQ(ambiguous.code, 1);
    // The refusal text is the program's own, with its CRLF turned into LF.
    EXPECT_EQ(ambiguous.err.trimmed(), captureAmbiguousNumbersRefusal().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_FALSE(QFile::exists(path("de.dat")));
    // Whole numbers only cannot be confused.
    EXPECT_EQ(runCli({"capture", "--seconds", "1", "--out", path("de.dat"), "--source", source, "--delimiter",
                      "comma", "--columns", "VL,TS"})
                  .code,
              0);
}

TEST_F(CliCommandsTest, CaptureFromTheSimulatedSystemUntilTimeOrInterrupt)
{
    const QString timed = path("timed.dat");
    // The final true makes runCli act as a terminal, so the progress line is written.
    // "simulated:200" runs the simulated System at 200 instants per second.
    const CliResult r = runCli({"capture", "--seconds", "1", "--out", timed, "--source", "simulated:200",
                                "--channels", "1", "--columns", "PN"},
                               true);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // On a terminal: the progress line, rewritten in place and ended at the stop.
    EXPECT_TRUE(r.err.startsWith(u'\r'));
    EXPECT_TRUE(r.err.contains(QStringLiteral(" records, ")));
    EXPECT_TRUE(r.err.endsWith(u'\n'));
    const CaptureFileRead read = loadCaptureFile(timed);
    ASSERT_TRUE(read.ok()) << read.problem->message().toStdString();
    // 200 instants per second for about a second, Channel 1 only, consecutive packets.
    ASSERT_GT(read.contents.records.size(), 100u);
    EXPECT_LT(read.contents.records.size(), 400u);
    for (std::size_t i = 1; i < read.contents.records.size(); ++i) {
        // Channel index 0 is Channel 1, the only channel asked for.
        EXPECT_EQ(read.contents.records[i].Channel, 0);
        // Consecutive packet numbers show that no instant was lost between start and stop.
        ASSERT_EQ(read.contents.records[i].PacketNumber, read.contents.records[i - 1].PacketNumber + 1);
    }

    // Duration 0 runs until Ctrl+C; the file is complete.
    const QString manual = path("manual.dat");
    // After 300 ms the timer requests the same stop that Ctrl+C gives; a capture with --seconds 0
    // runs until then.
    QTimer::singleShot(300, [] { cli::requestInterrupt(); });
    const CliResult stopped = runCli({"capture", "--seconds", "0", "--out", manual, "--source", "simulated"});
    EXPECT_EQ(stopped.code, 0);
    // Not a terminal, so there is no progress line, and the stop itself writes no message.
    EXPECT_TRUE(stopped.err.isEmpty());
    const CaptureFileRead manualRead = loadCaptureFile(manual);
    ASSERT_TRUE(manualRead.ok()) << manualRead.problem->message().toStdString();
    EXPECT_GT(manualRead.contents.records.size(), 0u);
}

TEST_F(CliCommandsTest, ValidateFilesOfEveryKindAndDamagedCopies)
{
    const DisplayProperties props = defaultDisplayProperties(dir.path());
    ASSERT_TRUE(savePropertiesFile(path("a.pro"), props, QStringLiteral("ZL604Tools"), kCreated).ok());
    SettingsPages pages;
    // Every channel page gets the texts of the factory channel settings, and the generic page gets
    // those of the factory generic settings.
    for (int c = 0; c < kSettingsChannelPages; ++c)
        pages[static_cast<std::size_t>(c)] = channelSettingTexts(SimulatedSettings::factoryChannel());
    pages[kSettingsGenericPage] = genericSettingTexts(SimulatedSettings::factoryGeneric());
    ASSERT_TRUE(saveSetupFile(path("a.set"), pages, versionInfo().modelName, kCreated).ok());
    DriftChartSet drift;
    ASSERT_TRUE(saveDriftChartFile(path("a.dri"), drift, QStringLiteral("ZL604Tools"), kCreated).ok());
    // A histogram of the values 1, 2, 2, 3, marked valid by hand before it is used three times for
    // the chart set.
    NoiseHistogram h = buildNoiseHistogram(std::vector<qint32>{1, 2, 2, 3});
    h.HistogramValid = true;
    const HistogramChartSet histograms = buildHistogramCharts({h, h, h}, 1, 4).set;
    ASSERT_TRUE(saveHistogramChartFile(path("a.his"), histograms, QStringLiteral("ZL604Tools"), kCreated).ok());
    // Five instants of four channels make a small capture file.
    ASSERT_TRUE(writeCaptureFile(path("a.dat"), fourChannels(5)));

    // Each kind that validate accepts is written by the program's own save function and must pass.
    for (const char* name : {"a.pro", "a.set", "a.dri", "a.his", "a.dat"}) {
        SCOPED_TRACE(name);
        const CliResult r = runCli({"validate", path(name)});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        // A valid file prints exactly "valid" on stdout.
        EXPECT_EQ(r.out, QStringLiteral("valid\n"));

        // Cut in half: each reader refuses it with its own message.
        const QString copy = path("cut_") + QString::fromLatin1(name);
        const QByteArray bytes = bytesOf(path(name));
        // Keeping only the first half of the bytes damages each file.
        writeBytes(copy, bytes.left(bytes.size() / 2));
        const CliResult cut = runCli({"validate", copy});
        EXPECT_EQ(cut.code, 1);
        EXPECT_TRUE(cut.out.isEmpty());
        // Each refusal names the damaged copy.
        EXPECT_TRUE(cut.err.contains(copy)) << cut.err.toStdString();
    }
    // The message is the reader's, line breaks as lines.
    const CliResult missing = runCli({"validate", path("none.set")});
    EXPECT_EQ(missing.code, 1);
    // Builds the result the setup reader gives for a missing file, so the expected text comes from
    // the reader's own message function.
    SetupFileResult absent;
    absent.error = SetupFileError::Missing;
    // Carriage returns are removed and both sides trimmed, because the command prints its lines
    // ending in LF.
    EXPECT_EQ(missing.err.trimmed(), setupFileMessage(absent, path("none.set")).replace(u'\r', QString()).trimmed());
}

TEST_F(CliCommandsTest, CheckFirmwareGivesResultSizeAndDump)
{
    using namespace zl604::testing;
    // A display-board file with two data records (16 bytes at 0x0000 and 16 at 0x0040) and an end
    // record.
    const QByteArray display = hexFile({dataRecord(0x0000, bytesFrom(0, 16)), dataRecord(0x0040, bytesFrom(16, 16)),
                                        eofRecord()});
    writeBytes(path("board.dis"), display);
    const QString dump = path("board_dump.txt");
    const CliResult ok = runCli({"check-firmware", path("board.dis"), "--dump", dump});
    ASSERT_EQ(ok.code, 0) << ok.err.toStdString();
    // The expected output comes from the firmware checker itself, so the image size is whatever
    // the checker builds from the two records.
    const SourceValidation expected = validateSourceFile(FirmwareKind::DisplayBoard, path("board.dis"));
    EXPECT_EQ(ok.out, QStringLiteral("Result: 0\nImage size: %1 bytes\n").arg(expected.check.image.size()));
    // The dump file must hold the checker's dump text of that same image.
    EXPECT_EQ(bytesOf(dump), imageDumpText(expected.check.image));

    // A single 20-byte record at 0x0100; its reported image size is 20 bytes, the count of its
    // data bytes.
    writeBytes(path("code.dsp"), hexFile({dataRecord(0x0100, bytesFrom(1, 20)), eofRecord()}));
    const CliResult dsp = runCli({"check-firmware", path("code.dsp")});
    EXPECT_EQ(dsp.code, 0);
    EXPECT_EQ(dsp.out, QStringLiteral("Result: 0\nImage size: 20 bytes\n"));

    // A wrong checksum: the uploader's code and message.
    QByteArray bad = display;
    // The character before the first CRLF is the last digit of the first record, which belongs to
    // its checksum. Toggling it between '0' and '1' always changes it.
    bad[bad.indexOf("\r\n") - 1] = bad[bad.indexOf("\r\n") - 1] == '0' ? '1' : '0';
    writeBytes(path("bad.dis"), bad);
    const CliResult refused = runCli({"check-firmware", path("bad.dis"), "--dump", path("bad.txt")});
    EXPECT_EQ(refused.code, 1);
    const SourceValidation failed = validateSourceFile(FirmwareKind::DisplayBoard, path("bad.dis"));
    // The checker's result is the check code times 256, here CheckCode::Checksum * 256.
    EXPECT_EQ(failed.result, static_cast<int>(CheckCode::Checksum) * 256);
    // On failure, stdout holds the result line only, without an image size.
    EXPECT_EQ(refused.out, QStringLiteral("Result: %1\n").arg(failed.result));
    EXPECT_EQ(refused.err.trimmed(), failed.message.trimmed());
    // No dump is written for a refused image.
    EXPECT_FALSE(QFile::exists(path("bad.txt")));

    // A file that does not exist gives result 1 and exit code 1.
    const CliResult missing = runCli({"check-firmware", path("none.pre")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, QStringLiteral("Result: 1\n"));
}
