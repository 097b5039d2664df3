// Decoding of the two status words: which rows are marked, the count and the
// summary line, and how the item texts become words.
#include "settings/statusinfo.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zl604;

namespace {

// One decoding case: the expected marked rows are 1-based, and `summary` is the whole summary
// line.
struct DecodeCase {
    const char* name;
    StatusWord word;
    qint64 value;
    std::vector<int> markedRows;   // 1-based table rows
    const char* summary;
};

class StatusDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(StatusDecode, MarksRowsAndSummarises)
{
    const DecodeCase& tc = GetParam();
    const StatusReport report = decodeStatus(tc.word, tc.value);
    std::vector<int> marked;
    // Collects the 1-based numbers of the marked rows, in row order.
    for (std::size_t i = 0; i < report.rows.size(); ++i)
        if (report.rows[i].marked)
            marked.push_back(static_cast<int>(i) + 1);
    EXPECT_EQ(marked, tc.markedRows);
    // The error count must equal the number of marked rows, not the number of set bits.
    EXPECT_EQ(report.errorCount, static_cast<int>(tc.markedRows.size()));
    EXPECT_EQ(report.summary, QString::fromLatin1(tc.summary));
}

// Bits outside the table are ignored: 32 alone gives "0 errors", and 704 = 64 + 128 + 512 marks
// only row 6 (128). 0x19F = 415 = 1 + 2 + 4 + 8 + 16 + 128 + 256 marks all seven System rows. One
// error uses the singular, and a negative word follows the colon with no blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusDecode,
    ::testing::Values(
        DecodeCase{"systemZero", StatusWord::System, 0, {}, "No error detected (System Status: 0)"},
        DecodeCase{"preampZero", StatusWord::Preamplifier, 0, {}, "No error detected (Preamplifier Status: 0)"},
        DecodeCase{"systemTwoErrors", StatusWord::System, 3, {1, 2},
                   "2 errors detected, description see below (System Status: 3)"},
        DecodeCase{"systemOneError", StatusWord::System, 16, {5},
                   "1 error detected, description see below (System Status: 16)"},
        DecodeCase{"systemUnlistedBitOnly", StatusWord::System, 32, {},
                   "0 errors detected, description see below (System Status: 32)"},
        DecodeCase{"systemUnlistedBitsIgnored", StatusWord::System, 64 + 128 + 512, {6},
                   "1 error detected, description see below (System Status: 704)"},
        DecodeCase{"systemAllListed", StatusWord::System, 0x19F, {1, 2, 3, 4, 5, 6, 7},
                   "7 errors detected, description see below (System Status: 415)"},
        DecodeCase{"preampReadingFailure", StatusWord::Preamplifier, 32, {6},
                   "1 error detected, description see below (Preamplifier Status: 32)"},
        DecodeCase{"preampBit64Unlisted", StatusWord::Preamplifier, 64 + 4 + 8, {3, 4},
                   "2 errors detected, description see below (Preamplifier Status: 76)"},
        // All 32 bits set, read as a signed word.
        DecodeCase{"preampNegative", StatusWord::Preamplifier, -1, {1, 2, 3, 4, 5, 6},
                   "6 errors detected, description see below (Preamplifier Status:-1)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatusInfo, RowsCarryTheBitValuesAndDescriptionsInTableOrder)
{
    // Rows keep table order with their bit values as text: row 1 is 1, row 6 is 128, row 7 is 256.
    const StatusReport system = decodeStatus(StatusWord::System, 0);
    ASSERT_EQ(system.rows.size(), 7u);
    EXPECT_EQ(system.rows[0].value, QStringLiteral("1"));
    EXPECT_EQ(system.rows[0].description, QStringLiteral("Main Board EEPROM Data Memory Error"));
    EXPECT_EQ(system.rows[5].value, QStringLiteral("128"));
    EXPECT_EQ(system.rows[5].description, QStringLiteral("Display Board Communication Error"));
    EXPECT_EQ(system.rows[6].value, QStringLiteral("256"));
    EXPECT_EQ(system.rows[6].description, QStringLiteral("Preamplifier Communication Error"));

    const StatusReport preamp = decodeStatus(StatusWord::Preamplifier, 0);
    // The Preamplifier table has six rows, the last for bit 32.
    ASSERT_EQ(preamp.rows.size(), 6u);
    EXPECT_EQ(preamp.rows[2].description, QStringLiteral("Invalid Rx-Packet"));
    EXPECT_EQ(preamp.rows[5].value, QStringLiteral("32"));
    EXPECT_EQ(preamp.rows[5].description, QStringLiteral("Status Reading Failure (remaining bits invalid)"));
}

TEST(StatusInfo, WordFromItemText)
{
    // An unread "?" and an empty text both give 0, so they decode as no error.
    EXPECT_EQ(statusWordFromText(u"?"), 0);
    EXPECT_EQ(statusWordFromText(u""), 0);
    EXPECT_EQ(statusWordFromText(u"3"), 3);
    EXPECT_EQ(statusWordFromText(u" 259"), 259);
    EXPECT_EQ(statusWordFromText(u"2.5"), 2);          // halves to even
    EXPECT_EQ(statusWordFromText(u"-1"), -1);
    EXPECT_EQ(statusWordFromText(u"4294967295"), 4294967295LL);
    // Beyond 32 bits the word is clamped, not wrapped into unrelated bits.
    EXPECT_EQ(statusWordFromText(u"1E+20"), 4294967295LL);
    // The lower clamp is the smallest signed 32-bit value.
    EXPECT_EQ(statusWordFromText(u"-1E+20"), -2147483648LL);
}

TEST(StatusInfo, UnsignedAndSignedFormsOfAWordMarkTheSameRows)
{
    const StatusReport asUnsigned = decodeStatus(StatusWord::System, 4294967295LL);
    const StatusReport asSigned = decodeStatus(StatusWord::System, -1);
    // 4294967295 and -1 both have all 32 bits set, so both forms mark all seven System rows.
    EXPECT_EQ(asUnsigned.errorCount, 7);
    EXPECT_EQ(asSigned.errorCount, 7);
}

} // namespace
