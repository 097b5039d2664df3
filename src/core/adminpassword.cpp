/*
 * Turns administrator passwords into salted PBKDF2-SHA256 verifiers, writes and parses their
 * four-field "$" text, and still reads the old reversible digit form. AdminPassword::fromStored
 * tries the store text as a digest, then as a digit form, then the default text the same two ways;
 * a digit form is decoded and rehashed in memory. A candidate is checked by rederiving a key with
 * the stored salt and count and comparing every byte.
 */
#include "core/adminpassword.h"

#include <QCryptographicHash>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QtEndian>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <utility>

namespace zl604 {

namespace {

// Text tag of the first field; parsePasswordDigest refuses a text with any other tag.
constexpr QLatin1StringView kDigestScheme("pbkdf2-sha256");
constexpr qsizetype kSaltBytes = 16;
constexpr qsizetype kDigestBytes = 32;
// Bounds for texts read back, generous enough for other work factors.
constexpr qsizetype kMinSaltBytes = 8;
constexpr qsizetype kMaxSaltBytes = 256;
constexpr qsizetype kMinDigestBytes = 16;
constexpr qsizetype kMaxDigestBytes = 64;

// PBKDF2 with HMAC-SHA256 (RFC 8018, section 5.2): block i of the key is
// U1 ^ U2 ^ ... ^ Uc with U1 = HMAC(password, salt || INT(i)) and
// Uj = HMAC(password, Uj-1).
QByteArray derive(const QString& password, const QByteArray& salt, int iterations, qsizetype length)
{
    // The password is the HMAC key for every step, so it is set once and each step only resets the
    // message.
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, password.toUtf8());
    QByteArray key;
    // The last block may overshoot by up to 31 bytes before the truncate: for length 40, two
    // 32-byte blocks give 64 bytes, cut to 40.
    key.reserve(length + 32);
    for (quint32 block = 1; key.size() < length; ++block) {
        char index[4];
        // The block number goes in as four big-endian bytes, so block 1 is 00 00 00 01.
        qToBigEndian(block, index);
        hmac.reset();
        hmac.addData(salt);
        hmac.addData(index, 4);
        QByteArray u = hmac.result();
        QByteArray sum = u;
        // Round 1 is U1 itself, so with iterations 1 the sum is U1 and this loop never runs.
        for (int round = 1; round < iterations; ++round) {
            hmac.reset();
            hmac.addData(u);
            u = hmac.result();
            for (qsizetype i = 0; i < sum.size(); ++i)
                sum[i] = static_cast<char>(sum[i] ^ u[i]);
        }
        key += sum;
    }
    key.truncate(length);
    return key;
}

bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // The loop has no early exit and ORs every byte difference in, so its run time depends on the
    // length alone, not on where the first difference lies.
    volatile unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference = difference | static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

std::optional<QByteArray> strictBase64(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    // AbortOnBase64DecodingErrors makes any character outside the base64 alphabet fail instead of
    // being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

int pairValue(QChar high, QChar low)
{
    // Only two decimal digits count; "7a" or " 7" give -1, and values up to 99 pass, so callers
    // still check the range.
    if (high < u'0' || high > u'9' || low < u'0' || low > u'9')
        return -1;
    return (high.unicode() - u'0') * 10 + (low.unicode() - u'0');
}

} // namespace

QString EncodePassword(const QString& password)
{
    const QByteArray bytes = password.toLatin1();
    QString stored;
    stored.reserve(bytes.size() * 4);
    for (qsizetype i = bytes.size() - 1; i >= 0; --i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Worked example: "AB" is written last byte first, 'B' (0x42) as 11 and 13, then 'A'
        // (0x41) as 11 and 14, giving "11131114".
        const int high = (b >> 4) ^ 15;
        const int low = (b & 15) ^ 15;
        stored += QString::asprintf("%02d%02d", high, low);
    }
    return stored;
}

std::optional<QString> decodeLegacyPassword(QStringView stored)
{
    // An empty text passes and decodes to an empty password; fromStored tests for emptiness before
    // calling this.
    if (stored.size() % 4 != 0)
        return std::nullopt;
    const qsizetype count = stored.size() / 4;
    QByteArray bytes(count, '\0');
    for (qsizetype g = 0; g < count; ++g) {
        const int high = pairValue(stored[g * 4], stored[g * 4 + 1]);
        const int low = pairValue(stored[g * 4 + 2], stored[g * 4 + 3]);
        // Each pair is a nibble xor 15, so it must lie in 0..15; a single "16" or "99" rejects the
        // whole text.
        if (high < 0 || high > 15 || low < 0 || low > 15)
            return std::nullopt;
        // The groups are stored last byte first.
        bytes[count - 1 - g] = static_cast<char>(((high ^ 15) << 4) | (low ^ 15));
    }
    return QString::fromLatin1(bytes);
}

QString DecodePassword(const QString& stored)
{
    return decodeLegacyPassword(stored).value_or(QString());
}

PasswordDigest hashPassword(const QString& password, int iterations)
{
    // Sixteen salt bytes come from the system generator as four 32-bit words; their byte order
    // does not matter for a salt.
    std::array<quint32, kSaltBytes / 4> words {};
    QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    PasswordDigest result;
    // Clamped to the range parsePasswordDigest accepts, so the text always reads back; 0 becomes
    // 1.
    result.iterations = std::clamp(iterations, kMinPasswordIterations, kMaxPasswordIterations);
    result.salt = QByteArray(reinterpret_cast<const char*>(words.data()), kSaltBytes);
    result.digest = derive(password, result.salt, result.iterations, kDigestBytes);
    return result;
}

QString passwordDigestText(const PasswordDigest& digest)
{
    // The base64 alphabet has no '$', so the four-way split in parsePasswordDigest cannot be
    // thrown off by the salt or digest.
    return QString(kDigestScheme) + u'$' + QString::number(digest.iterations) + u'$'
        + QString::fromLatin1(digest.salt.toBase64()) + u'$' + QString::fromLatin1(digest.digest.toBase64());
}

std::optional<PasswordDigest> parsePasswordDigest(QStringView text)
{
    // An extra or missing '$' gives a part count other than 4 and is refused.
    const QList<QStringView> parts = text.split(u'$');
    if (parts.size() != 4 || parts[0] != kDigestScheme)
        return std::nullopt;
    const QStringView count = parts[1];
    // At most nine digits keep toInt at or below 999,999,999, inside int, before the range check;
    // a sign or blank fails the digit loop.
    if (count.isEmpty() || count.size() > 9)
        return std::nullopt;
    for (QChar c : count) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const int iterations = count.toInt();
    if (iterations < kMinPasswordIterations || iterations > kMaxPasswordIterations)
        return std::nullopt;
    auto salt = strictBase64(parts[2]);
    auto digest = strictBase64(parts[3]);
    if (!salt || !digest)
        return std::nullopt;
    // Lengths apply to the decoded bytes; a 32-byte digest is 44 base64 characters.
    if (salt->size() < kMinSaltBytes || salt->size() > kMaxSaltBytes || digest->size() < kMinDigestBytes
        || digest->size() > kMaxDigestBytes)
        return std::nullopt;
    return PasswordDigest { iterations, *salt, *digest };
}

bool verifyPassword(const QString& candidate, const PasswordDigest& stored)
{
    // A default PasswordDigest (zero iterations, no digest) never matches.
    if (stored.iterations < kMinPasswordIterations || stored.digest.isEmpty())
        return false;
    // The derived length follows the stored digest, so a 64-byte digest is checked with two PBKDF2
    // blocks.
    return equalInConstantTime(derive(candidate, stored.salt, stored.iterations, stored.digest.size()),
                               stored.digest);
}

AdminPassword AdminPassword::fromStored(const QString& storedText, const QString& defaultStoredText,
                                        int legacyIterations)
{
    // Surrounding blanks in a hand-edited store are ignored.
    const QString stored = storedText.trimmed();
    if (auto digest = parsePasswordDigest(stored))
        return AdminPassword(std::move(*digest), Source::Stored);
    // An empty text would decode as the empty password, so it is skipped here and falls through to
    // the default.
    if (!stored.isEmpty()) {
        // Each call draws a new salt, so storedForm differs between calls for the same digit text.
        if (const auto legacy = decodeLegacyPassword(stored))
            return AdminPassword(hashPassword(*legacy, legacyIterations), Source::Legacy);
    }

    const QString fallback = defaultStoredText.trimmed();
    if (auto digest = parsePasswordDigest(fallback))
        return AdminPassword(std::move(*digest), Source::Default);
    // A digit-form default keeps Source::Default, so needsRewrite stays false for it.
    if (!fallback.isEmpty()) {
        if (const auto legacy = decodeLegacyPassword(fallback))
            return AdminPassword(hashPassword(*legacy, legacyIterations), Source::Default);
    }
    return AdminPassword();
}

AdminPassword AdminPassword::fromPlain(const QString& password, int iterations)
{
    // A freshly chosen password counts as stored, so needsRewrite is false.
    return AdminPassword(hashPassword(password, iterations), Source::Stored);
}

bool AdminPassword::matches(const QString& candidate) const
{
    // An unset password fails before any hashing.
    return m_verifier && verifyPassword(candidate, *m_verifier);
}

QString AdminPassword::storedForm() const
{
    return m_verifier ? passwordDigestText(*m_verifier) : QString();
}

} // namespace zl604
