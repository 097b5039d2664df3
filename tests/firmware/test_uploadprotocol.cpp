// Firmware upload: the frames and their checksums, the answer checks, and
// whole uploads against the simulated System with missing, refused and
// garbled answers.

#include "core/tickclock.h"
#include "firmware/uploadframes.h"
#include "firmware/uploadprotocol.h"
#include "firmware/uploadtexts.h"
#include "link/simulatedsystem.h"

#include "firmwarefixtures.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace zl604;
using namespace zl604::testing;

namespace {

// Adds the bytes as unsigned values from 0 to 255, so a frame's closing checksum can be checked
// with a modulo 256. Without the cast, a signed char would add 0xFF as -1.
unsigned byteSum(const QByteArray& bytes)
{
    unsigned sum = 0;
    for (char b : bytes)
        sum += static_cast<quint8>(b);
    return sum;
}

// Reads one byte as unsigned, so it compares correctly with constants like 0xC3 and with the ~
// inversions below, whatever the signedness of char.
quint8 at(const QByteArray& bytes, int i)
{
    return static_cast<quint8>(bytes[i]);
}

} // namespace

// A header frame is 34 bytes: a fixed 16-byte prefix, six value bytes at 16..21, their complements
// at 22..27, the target byte at 28 with its complement at 29, three 0xFF bytes at 30..32, and a
// last byte that brings the sum of all 34 to a multiple of 256. parseHeaderFrame must give back
// the values the frame was built from.
TEST(UploadFrames, HeaderLayoutForEveryKind)
{
    struct Case {
        FirmwareKind kind;
        const char* values;   // bytes 16..21
        quint8 target;
    };
    const Case cases[] = {
        {FirmwareKind::Dsp, "030000000000", 0},
        {FirmwareKind::Fpga, "033DA8040000", 1},
        {FirmwareKind::DisplayBoard, "000000080000", 7},
        {FirmwareKind::Preamplifier, "000000080000", 0xE0},
    };
    for (const Case& c : cases) {
        const QByteArray frame = headerFrame(headerValuesFor(c.kind));
        ASSERT_EQ(frame.size(), 34);
        EXPECT_EQ(frame.left(16).toHex(), QByteArray("55ff00aa66ff99fffefdfbf7efdfbf7f"));
        EXPECT_EQ(frame.mid(16, 6).toHex().toUpper(), QByteArray(c.values));
        // Each value byte is repeated inverted six bytes later, so byte 22 checks byte 16 and byte
        // 27 checks byte 21.
        for (int i = 16; i < 22; ++i)
            EXPECT_EQ(at(frame, i + 6), static_cast<quint8>(~at(frame, i)));
        EXPECT_EQ(at(frame, 28), c.target);
        EXPECT_EQ(at(frame, 29), static_cast<quint8>(~c.target));
        EXPECT_EQ(frame.mid(30, 3), QByteArray(3, static_cast<char>(0xFF)));
        EXPECT_EQ(byteSum(frame) % 256, 0u);
        EXPECT_EQ(parseHeaderFrame(frame), headerValuesFor(c.kind));
    }
    QByteArray broken = headerFrame(headerValuesFor(FirmwareKind::Dsp));
    broken[22] = broken[16];   // inversion wrong
    // The checksum is recomputed over the first 33 bytes after the damage, so only the inversion
    // check is left to reject the frame.
    broken[33] = static_cast<char>(frameChecksum(broken.left(33)));
    EXPECT_FALSE(parseHeaderFrame(broken).has_value());
}

// A data frame always carries 32 data bytes. A 16-byte record fills bytes 0..15 and 0xFF pads
// 16..31; byte 32 is 0xC3 and the last byte closes the sum modulo 256.
TEST(UploadFrames, DataFramePadsShortRecordsWithFF)
{
    const QByteArray frame = dataFrame(bytesFrom(1, 16));
    ASSERT_EQ(frame.size(), 34);
    EXPECT_EQ(frame.left(16), bytesFrom(1, 16));
    EXPECT_EQ(frame.mid(16, 16), QByteArray(16, static_cast<char>(0xFF)));
    EXPECT_EQ(at(frame, 32), 0xC3);
    EXPECT_EQ(byteSum(frame) % 256, 0u);
    // A full 32-byte record goes into the frame unchanged, with no padding.
    EXPECT_EQ(dataFrame(bytesFrom(0, 32)).left(32), bytesFrom(0, 32));
}

// A block frame is 68 bytes: 64 data bytes, the block number high byte first at 64 and 65 (0x0123
// gives 0x01 then 0x23), 0xC3 at 66, and a closing checksum byte.
TEST(UploadFrames, BlockFrameCarriesItsNumber)
{
    const QByteArray frame = blockFrame(bytesFrom(3, 64), 0x0123);
    ASSERT_EQ(frame.size(), 68);
    EXPECT_EQ(frame.left(64), bytesFrom(3, 64));
    EXPECT_EQ(at(frame, 64), 0x01);
    EXPECT_EQ(at(frame, 65), 0x23);
    EXPECT_EQ(at(frame, 66), 0xC3);
    EXPECT_EQ(byteSum(frame) % 256, 0u);
    // A block counts as blank only when all 64 bytes are 0xFF; a single 0xFE in the last byte
    // makes it a real block.
    EXPECT_TRUE(isBlankBlock(QByteArray(64, static_cast<char>(0xFF))));
    QByteArray almost(64, static_cast<char>(0xFF));
    almost[63] = static_cast<char>(0xFE);
    EXPECT_FALSE(isBlankBlock(almost));
}

// frameAnswer builds an answer from the frame, an echo length and a status of 0. These cases spoil
// the status and the echo one at a time and then together, because the header check and the frame
// check look at them in opposite order.
TEST(UploadFrames, AnswerChecksAndTheirOrder)
{
    const QByteArray header = headerFrame(headerValuesFor(FirmwareKind::Dsp));
    const QByteArray good = frameAnswer(header, kFrameEchoLength, 0, kFrameAnswerLength);
    ASSERT_EQ(good.size(), kFrameAnswerLength);
    EXPECT_EQ(checkHeaderAnswer(header, good), AnswerFault::None);

    QByteArray refused = good;
    // In a frame answer the status sits at byte 32, and any value other than 0 counts as a
    // refusal.
    refused[32] = 1;
    EXPECT_EQ(checkHeaderAnswer(header, refused), AnswerFault::Status) << "refused although the echo is right";
    QByteArray garbled = good;
    // Byte 5 lies in the echo, so zeroing it makes the echo disagree with the frame that was sent.
    garbled[5] = 0;
    EXPECT_EQ(checkHeaderAnswer(header, garbled), AnswerFault::Echo);
    // With both status and echo wrong, the header check reports Status while the frame check
    // reports Echo. This pair pins down the order each check uses.
    garbled[32] = 1;
    EXPECT_EQ(checkHeaderAnswer(header, garbled), AnswerFault::Status) << "header: status is looked at first";
    EXPECT_EQ(checkFrameAnswer(header, garbled, kFrameEchoLength), AnswerFault::Echo) << "data: echo first";
    // An answer cut to 20 bytes is reported as an echo fault, not as a status fault.
    EXPECT_EQ(checkFrameAnswer(header, good.left(20), kFrameEchoLength), AnswerFault::Echo);

    const QByteArray block = blockFrame(bytesFrom(0, 64), 2);
    QByteArray blockAnswer = frameAnswer(block, kBlockEchoLength, 0, kBlockAnswerLength);
    EXPECT_EQ(checkFrameAnswer(block, blockAnswer, kBlockEchoLength), AnswerFault::None);
    // In a block answer the status sits at byte 66.
    blockAnswer[66] = 3;
    EXPECT_EQ(checkFrameAnswer(block, blockAnswer, kBlockEchoLength), AnswerFault::Status);
}

namespace {

// Each test gets a simulated System connected to its default device with auto streaming off. It
// also gets a manual clock that starts at 1000 and moves only when a test moves it.
class UploadSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        system.setAutoStream(false);
        ASSERT_EQ(system.Connect(QString::fromLatin1(SimulatedSystem::kDefaultDeviceName)), 0);
    }

    // Checks the file as the given kind and builds an upload from the result. A failed check is
    // reported as a test failure, but the upload is still built so the test goes on.
    FirmwareUpload upload(FirmwareKind kind, const QByteArray& file)
    {
        FirmwareCheck check = checkFirmware(kind, file);
        EXPECT_TRUE(check.passed()) << check.message.toStdString();
        return FirmwareUpload(system, clock, kind, std::move(check), file.size());
    }
    // Runs the upload to its end; the settling time passes on the way.
    std::vector<FirmwareUpload::Step> run(FirmwareUpload& u)
    {
        std::vector<FirmwareUpload::Step> steps;
        // The guard caps the loop at 100000 steps, so an upload that never finishes fails the test
        // instead of hanging it.
        for (int guard = 0; guard < 100000 && !u.finished(); ++guard) {
            steps.push_back(u.advance());
            // Ten milliseconds per step lets the settling wait run out after some steps, without
            // the test moving the clock itself.
            clock.advance(10);
        }
        return steps;
    }

    SimulatedSystem system;
    ManualClock clock{1000};
};

} // namespace

TEST_F(UploadSessionTest, WaitsBeforeStartingTheDownloader)
{
    FirmwareUpload u = upload(FirmwareKind::Dsp, hexFile({dataRecord(0, bytesFrom(0, 32)), eofRecord()}));
    // 499 ms is one short of the wait this test expects: advance reports no action, the phase
    // stays Settling and the downloader is not active.
    clock.advance(499);
    EXPECT_TRUE(u.advance().action.isEmpty());
    EXPECT_EQ(u.phase(), FirmwareUpload::Phase::Settling);
    EXPECT_FALSE(system.firmwareReceiver().active());
    // The 500th millisecond ends the wait. The downloader is started on this step and the code
    // upload on the next, by which time the receiver is active.
    clock.advance(1);
    EXPECT_EQ(u.advance().action, QStringLiteral("Starting the Firmware Downloader of to the selected System."));
    EXPECT_EQ(u.advance().action, QStringLiteral("Uploading the DSP Code to the selected System."));
    EXPECT_TRUE(system.firmwareReceiver().active());
}

TEST_F(UploadSessionTest, DspRecordsArriveInOrderPadded)
{
    // The upper address record 1 sets the top 16 bits for the record after it, so the 16-byte
    // record at 0x0010 reports 0x10010 as its address.
    const QByteArray file = hexFile({dataRecord(0x0000, bytesFrom(0, 32)), upperRecord(1),
                                     dataRecord(0x0010, bytesFrom(100, 16)), eofRecord()});
    FirmwareUpload u = upload(FirmwareKind::Dsp, file);
    const auto steps = run(u);
    ASSERT_TRUE(u.succeeded()) << u.message().toStdString();
    const FirmwareReceiver& rx = system.firmwareReceiver();
    EXPECT_EQ(rx.header(), headerValuesFor(FirmwareKind::Dsp));
    // The second record is only 16 bytes, so its frame is filled to 32 with 0xFF and the receiver
    // stores the padding too.
    EXPECT_EQ(rx.dataReceived(), bytesFrom(0, 32) + bytesFrom(100, 16) + QByteArray(16, static_cast<char>(0xFF)));
    // Three frames in all: the header and one per data record, since the upper address and end
    // records send none.
    EXPECT_EQ(u.framesSent(), 3);
    ASSERT_TRUE(steps.back().address.has_value());
    EXPECT_EQ(*steps.back().address, 0x10010u);
    // Progress is the read position after the record's line; the end record follows.
    const qint64 afterLastRecord = file.size() - (eofRecord().size() + 2);
    EXPECT_EQ(steps.back().percent, qRound(100.0 * static_cast<double>(afterLastRecord) / static_cast<double>(file.size())));
    EXPECT_EQ(u.message(), uploadSucceededText(FirmwareKind::Dsp));
}

TEST_F(UploadSessionTest, FpgaBitstreamArrivesWhole)
{
    FirmwareUpload u = upload(FirmwareKind::Fpga, fpgaFile(kFpgaBitstreamExtent));
    run(u);
    ASSERT_TRUE(u.succeeded()) << u.message().toStdString();
    EXPECT_EQ(system.firmwareReceiver().header(), headerValuesFor(FirmwareKind::Fpga));
    const QByteArray& data = system.firmwareReceiver().dataReceived();
    // 6638 frames of 32 bytes reach the receiver, and the last 24 bytes are padding. So the
    // bitstream extent is 6638 × 32 − 24 = 212,392 bytes.
    ASSERT_EQ(data.size(), 6638 * 32);
    // The last record holds 8 bytes, padded to 32.
    EXPECT_EQ(data.left(static_cast<qsizetype>(kFpgaBitstreamExtent)), bytesFrom(0, static_cast<int>(kFpgaBitstreamExtent)));
    EXPECT_EQ(data.mid(static_cast<qsizetype>(kFpgaBitstreamExtent)), QByteArray(24, static_cast<char>(0xFF)));
}

TEST_F(UploadSessionTest, BlankBlocksAreSkippedButCounted)
{
    // Block 0 data, block 1 blank (a gap), block 2 data.
    const QByteArray file = hexFile({dataRecord(0x0000, bytesFrom(1, 8)), dataRecord(0x0080, bytesFrom(50, 8)),
                                     eofRecord()});
    // Display Board code goes in 64-byte blocks. The record at 0x0080 lies in block 2 (0x80 / 64),
    // which leaves block 1 all 0xFF.
    FirmwareUpload u = upload(FirmwareKind::DisplayBoard, file);
    const auto steps = run(u);
    ASSERT_TRUE(u.succeeded()) << u.message().toStdString();
    const FirmwareReceiver& rx = system.firmwareReceiver();
    // The receiver sees only blocks 0 and 2, yet blocksDone also counts the skipped blank block.
    EXPECT_EQ(rx.blockNumbers(), (std::vector<quint16>{0, 2}));
    EXPECT_EQ(u.blocksDone(), 3);
    EXPECT_EQ(u.framesSent(), 3);   // header and two blocks
    // The image the receiver assembles is 3 × 64 = 192 bytes, left at 0xFF wherever no record
    // wrote.
    QByteArray expected(3 * 64, static_cast<char>(0xFF));
    expected.replace(0, 8, bytesFrom(1, 8));
    expected.replace(0x80, 8, bytesFrom(50, 8));
    EXPECT_EQ(rx.imageReceived(), expected);
    // The last address, 0xC0 = 192, is the end of block 2.
    EXPECT_EQ(*steps.back().address, 0xC0u);
    // 100 × 192 / 114,688 is about 0.17, which rounds to 0.
    EXPECT_EQ(steps.back().percent, 0);   // 192 of 114,688 bytes
}

TEST_F(UploadSessionTest, FailuresEndWithTheirCodes)
{
    const QByteArray dsp = hexFile({dataRecord(0, bytesFrom(0, 32)), dataRecord(0x20, bytesFrom(32, 32)), eofRecord()});
    const QByteArray dis = hexFile({dataRecord(0, bytesFrom(0, 64)), dataRecord(0x40, bytesFrom(1, 64)), eofRecord()});
    struct Case {
        const char* name;
        FirmwareKind kind;
        const QByteArray* file;
        FirmwareReceiver::Fault fault;
        int frame;
        FirmwareUpload::Phase phase;
        long code;
    };
    using F = FirmwareReceiver::Fault;
    using P = FirmwareUpload::Phase;
    // Each case injects one fault at one frame index, where 0 is the header and 1 and 2 are the
    // file's two records or blocks. It then expects the phase and the result code. DSP uploads end
    // with negative codes, and block uploads as Preamplifier with positive ones.
    const Case cases[] = {
        {"header unanswered", FirmwareKind::Dsp, &dsp, F::NoAnswer, 0, P::HeaderFailed, -2},
        {"header refused", FirmwareKind::Dsp, &dsp, F::Refused, 0, P::HeaderFailed, -3},
        {"header garbled", FirmwareKind::Dsp, &dsp, F::BadEcho, 0, P::HeaderFailed, -4},
        {"record unanswered", FirmwareKind::Dsp, &dsp, F::NoAnswer, 2, P::DataFailed, -6},
        {"record garbled", FirmwareKind::Dsp, &dsp, F::BadEcho, 2, P::DataFailed, -7},
        {"record refused", FirmwareKind::Dsp, &dsp, F::Refused, 1, P::DataFailed, -8},
        {"block unanswered", FirmwareKind::Preamplifier, &dis, F::NoAnswer, 1, P::DataFailed, 6},
        {"block garbled", FirmwareKind::Preamplifier, &dis, F::BadEcho, 2, P::DataFailed, 7},
        {"block refused", FirmwareKind::Preamplifier, &dis, F::Refused, 1, P::DataFailed, 8},
    };
    for (const Case& c : cases) {
        // The fault is set anew on the shared receiver before each upload of the loop.
        system.firmwareReceiver().injectFault(c.fault, c.frame);
        FirmwareUpload u = upload(c.kind, *c.file);
        run(u);
        EXPECT_EQ(u.phase(), c.phase) << c.name;
        EXPECT_EQ(u.result(), c.code) << c.name;
        // framesSent equals the failing frame's index plus one, so the upload stops at the first
        // failed frame.
        EXPECT_EQ(u.framesSent(), c.frame + 1) << c.name << ": nothing is sent after the failure";
    }
    // F::None with frame -1 turns injection off, so the receiver is left with no pending fault.
    system.firmwareReceiver().injectFault(F::None, -1);
}

TEST_F(UploadSessionTest, DownloaderThatDoesNotStart)
{
    // The simulated System answers the start of the downloader with 9. The upload keeps that
    // number as its result and puts it into the message.
    system.setUploadStartFailure(9);
    FirmwareUpload u = upload(FirmwareKind::Dsp, hexFile({dataRecord(0, bytesFrom(0, 4)), eofRecord()}));
    run(u);
    EXPECT_EQ(u.phase(), FirmwareUpload::Phase::StartFailed);
    EXPECT_EQ(u.result(), 9);
    EXPECT_EQ(u.message(), QStringLiteral("Failed to start the Firmware Downloader of the System.\nError Number: 9\n\n"
                                          "Please check the USB connection to the System\n"
                                          "and ensure that the System is operating."));
}

TEST_F(UploadSessionTest, LinkLostDuringTheUpload)
{
    const QByteArray file = hexFile({dataRecord(0, bytesFrom(0, 32)), dataRecord(0x20, bytesFrom(32, 32)), eofRecord()});
    FirmwareUpload u = upload(FirmwareKind::Dsp, file);
    // Moving the clock by the whole settling time first lets the loop below reach the Data phase
    // without run's clock steps.
    clock.advance(FirmwareUpload::kSettleMs);
    // There is no guard here: the loop relies on the upload reaching Data.
    while (u.phase() != FirmwareUpload::Phase::Data)
        (void)u.advance();
    // The link is lost after the downloader has started and data sending has begun, so the upload
    // ends in DataFailed with code -5.
    system.injectLinkLoss();
    run(u);
    EXPECT_EQ(u.phase(), FirmwareUpload::Phase::DataFailed);
    EXPECT_EQ(u.result(), -5);
    EXPECT_EQ(u.message(), QStringLiteral("Upload of the DSP Code failed!\nError Code:-5\n\n"
                                          "See the User Manual for further instructions."));
}

// Drives the simulated System through its raw calls. A call is refused until its condition holds:
// a connection for UploadStart, a running downloader for RawWrite and RawRead, and the matching
// code for each call.
TEST(SimulatedUpload, RawCallsNeedTheDownloaderAndTheirCodes)
{
    SimulatedSystem system;
    system.setAutoStream(false);
    QByteArray buffer = headerFrame(headerValuesFor(FirmwareKind::Dsp));
    // Before Connect, even the right start code gets kErrNotConnected.
    EXPECT_EQ(system.UploadStart(kUploadStartCode), SimulatedSystem::kErrNotConnected);
    ASSERT_EQ(system.Connect(QString::fromLatin1(SimulatedSystem::kDefaultDeviceName)), 0);
    // Connected but with no downloader started, a raw write is refused as not supported.
    EXPECT_EQ(system.RawWrite(buffer, kRawWriteCode), SimulatedSystem::kErrNotSupported);
    EXPECT_EQ(system.UploadStart(kUploadStartCode + 1), SimulatedSystem::kErrNotSupported);
    ASSERT_EQ(system.UploadStart(kUploadStartCode), 0);
    EXPECT_FALSE(system.pump(1)) << "no records while the downloader runs";
    // The read code passed to RawWrite is refused, so each call checks its own code.
    EXPECT_EQ(system.RawWrite(buffer, kRawReadCode), SimulatedSystem::kErrNotSupported);
    QByteArray answer;
    // A read with nothing written before it has no answer to give.
    EXPECT_EQ(system.RawRead(answer, 62, kRawReadCode), SimulatedSystem::kErrNoAnswer);
    ASSERT_EQ(system.RawWrite(buffer, kRawWriteCode), 0);
    // The header write is answered with 62 bytes that pass the header check.
    ASSERT_EQ(system.RawRead(answer, 62, kRawReadCode), 0);
    EXPECT_EQ(answer.size(), 62);
    EXPECT_EQ(checkHeaderAnswer(buffer, answer), AnswerFault::None);

    // A frame with a wrong checksum is refused.
    QByteArray bad = dataFrame(bytesFrom(0, 32));
    // Changing the first byte by one breaks the sum modulo 256. The write still returns 0, and the
    // refusal comes back in the answer's status.
    bad[0] = static_cast<char>(bad[0] + 1);
    ASSERT_EQ(system.RawWrite(bad, kRawWriteCode), 0);
    ASSERT_EQ(system.RawRead(answer, 62, kRawReadCode), 0);
    EXPECT_EQ(checkFrameAnswer(bad, answer, kFrameEchoLength), AnswerFault::Status);
    // The refused frame's data is not stored.
    EXPECT_TRUE(system.firmwareReceiver().dataReceived().isEmpty());

    // Disconnecting also ends the downloader.
    ASSERT_EQ(system.Disconnect(), 0);
    EXPECT_FALSE(system.firmwareReceiver().active());
}

// The US English locale groups the file size as 1,234,567. The file date is checked only up to its
// label.
TEST(UploadTexts, QuestionAndResultMessages)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    UploadQuestionFacts facts;
    facts.deviceName = QStringLiteral("ZL604 #1");
    facts.description = firmwareDescription(FirmwareKind::Fpga, QStringLiteral("ZL604"));
    facts.path = QStringLiteral("/fw/main.fpg");
    facts.modified = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    facts.size = 1234567;
    const QString text = uploadQuestionText(facts, us);
    EXPECT_TRUE(text.startsWith(QStringLiteral("You are about to upload a new firmware to the selected System.\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nSystem: ZL604 #1\nFirmware: FPGA Bitstream of the ZL604\n"
                                             "Filename: /fw/main.fpg\nFiledate: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nFilesize: 1,234,567 Byte\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("If the firmware upload can not be completed successful,\n"
                                             "the System may become inoperable!\n\n"
                                             "Do you realy want to start the firmware upload?")));
    // A negative code follows the colon directly ("Error Code:-3"), while a non-negative one gets
    // a blank in the sign's place ("Error Code: 7").
    EXPECT_EQ(headerFailedText(FirmwareKind::DisplayBoard, -3),
              QStringLiteral("Upload of the Display Board Code aborted!\n\nThe System did not acknowledge the header.\n"
                             "Error Code:-3\n\nSee the User Manual for further instructions."));
    EXPECT_EQ(uploadSucceededText(FirmwareKind::Preamplifier),
              QStringLiteral("Upload of the Preamplifier Code successfully completed.\n\n"
                             "Restart now the upgraded System in order to activate the new firmware.\n"
                             "See the User Manual for further instructions."));
    EXPECT_EQ(dataFailedText(FirmwareKind::Fpga, 7),
              QStringLiteral("Upload of the FPGA Bitstream failed!\nError Code: 7\n\n"
                             "See the User Manual for further instructions."));
    // The filter puts all four kinds in one string, each as a description and a pattern, with
    // every part separated by '|'.
    EXPECT_EQ(openFileFilter(QStringLiteral("ZL604")),
              QStringLiteral("DSP Code File of the ZL604 (*.dsp)|*.dsp|FPGA Bitstream File of the ZL604 (*.fpg)|*.fpg|"
                             "Display Board Code File of the ZL604 (*.dis)|*.dis|"
                             "Preamplifier Code File of the ZL604 (*.pre)|*.pre"));
    EXPECT_EQ(checkingText(FirmwareKind::Fpga), QStringLiteral("Checking the FPGA Bitstream File."));
}
