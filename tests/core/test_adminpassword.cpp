// The administrator password: the legacy digit form older versions stored, the
// salted PBKDF2 digest this version stores, and how the lock picks its verifier.
#include "core/adminpassword.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QFileInfo>
#include <QSettings>

// Readable failure output for texts.

using namespace zl604;

namespace {

// Small work factor: the digests behave the same, the tests stay fast.
constexpr int kFast = 3;

struct EncodeCase {
    QString password;
    const char* stored;
};

TEST(LegacyPasswordForm, EncodeTable)
{
    // Each row is checked both ways, so it is an encode case and a decode case at once. The 0x00
    // and 0xFF rows show that a nibble n is written as the two digits of 15 − n. So 'c' = 0x63
    // gives 6 → 09 and 3 → 12, i.e. "0912", which comes first because the last character is
    // written first. An empty password gives an empty text in both directions.
    const EncodeCase cases[] = {
        // 'c' = 0x63, 'b' = 0x62, 'a' = 0x61, written last byte first
        { QStringLiteral("abc"), "091209130914" },
        { QString(), "" },
        { QString(QChar(0x00)), "1515" },
        { QString(QChar(0xFF)), "0000" },
        { QString(QChar(0xE9)), "0106" },
        { QStringLiteral("A1"), "12141114" }, // '1' = 0x31 first, then 'A' = 0x41
    };
    for (const EncodeCase& c : cases) {
        // SCOPED_TRACE carries the stored digits into any failure message, so a failing row can be
        // told apart from the others.
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(EncodePassword(c.password), QString::fromLatin1(c.stored));
        EXPECT_EQ(DecodePassword(QString::fromLatin1(c.stored)), c.password);
    }
}

TEST(LegacyPasswordForm, FourDigitsPerCharacterEachPairAtMostFifteen)
{
    // These passwords reach Latin-1 letters, punctuation, a blank, control bytes and the bytes
    // next to 0x80, so the nibble rule is exercised over most of the 0x00–0xFF range.
    const QString passwords[] = {
        QStringLiteral("Mopal27Xrk"), QStringLiteral("xyz"), QStringLiteral("\u00c4\u00f6\u00fc\u00df!~ "),
        QString::fromLatin1("\x01\x7f\x80\xfe"),
    };
    for (const QString& password : passwords) {
        SCOPED_TRACE(password.toStdString());
        const QString stored = EncodePassword(password);
        // Every character here lies inside Latin-1, so each is one byte, and that byte is two
        // nibbles written as two two-digit pairs. That is four digits per character.
        ASSERT_EQ(stored.size(), password.size() * 4);
        // The step of 2 walks the text pair by pair. Each pair must be two digits and at most 15,
        // the largest value a nibble can hold.
        for (qsizetype i = 0; i < stored.size(); i += 2) {
            const int pair = stored.mid(i, 2).toInt();
            EXPECT_TRUE(stored[i].isDigit() && stored[i + 1].isDigit());
            EXPECT_LE(pair, 15);
        }
        // Both decoders must agree on well-formed input. DecodePassword gives a plain text, while
        // decodeLegacyPassword gives an optional that is only empty on malformed input.
        EXPECT_EQ(DecodePassword(stored), password);
        EXPECT_EQ(decodeLegacyPassword(stored), password);
    }
}

TEST(LegacyPasswordForm, CharactersOutsideLatin1BecomeQuestionMarks)
{
    // U+20AC has no Latin-1 byte, so it is stored as '?'. The round trip gives "a?" and the
    // original character cannot be recovered.
    EXPECT_EQ(DecodePassword(EncodePassword(QStringLiteral("a\u20ac"))), QStringLiteral("a?"));
}

TEST(LegacyPasswordForm, MalformedTextsAreRejected)
{
    // Each text breaks one rule of the form. The rules are: a length that is a multiple of four,
    // only digits, and pairs from 00 to 15. "-100" fails on its sign and "9999" on pairs of 99.
    const char* malformed[] = {
        "123",        // not a multiple of four
        "09120913091",
        "12a4",       // not a digit
        " 091",       // blank
        "1600",       // high pair above 15
        "0016",       // low pair above 15
        "-100",
        "9999",
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        // The two decoders report failure differently. decodeLegacyPassword gives no value, while
        // DecodePassword gives an empty text, the same result as an empty stored password.
        EXPECT_FALSE(decodeLegacyPassword(QString::fromLatin1(text)).has_value());
        EXPECT_TRUE(DecodePassword(QString::fromLatin1(text)).isEmpty());
    }
    // Digits of other scripts are not the digits of the stored form.
    EXPECT_FALSE(decodeLegacyPassword(QStringLiteral("\u0660\u0661\u0660\u0661")).has_value());
}

// Widely published PBKDF2-HMAC-SHA256 vectors ("password", "salt", 1 and 2
// rounds, 32 bytes): they pin the algorithm, so digests
// written by this version (the shipped default among them) stay readable.
TEST(PasswordDigest, KnownAnswers)
{
    // Each digest is given as iteration count, salt and expected key, in that field order.
    const PasswordDigest one { 1, QByteArrayLiteral("salt"),
                               QByteArray::fromHex("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b") };
    const PasswordDigest two { 2, QByteArrayLiteral("salt"),
                               QByteArray::fromHex("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43") };
    EXPECT_TRUE(verifyPassword(QStringLiteral("password"), one));
    EXPECT_TRUE(verifyPassword(QStringLiteral("password"), two));
    EXPECT_FALSE(verifyPassword(QStringLiteral("Password"), one));
    // This has the same salt and key bytes but one more round, and it must fail. So the count is
    // part of what verifyPassword checks, not just a label beside the bytes.
    EXPECT_FALSE(verifyPassword(QStringLiteral("password"), PasswordDigest { 2, one.salt, one.digest }));
}

// Digests of other lengths, read back from a store: a key longer than one
// SHA-256 block (two blocks of the derivation, the second cut), a password
// longer than the HMAC block and one outside ASCII (UTF-8 bytes are hashed).
TEST(PasswordDigest, KnownAnswersOfOtherLengthsAndPasswords)
{
    struct Case {
        QString password;
        PasswordDigest digest;
    };
    const Case cases[] = {
        {QStringLiteral("password"),
         {4096, QByteArrayLiteral("salt"),
          QByteArray::fromHex("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"
                              "f7ad98c1b458ce3fd74ca35beba3cda7b8d1038d6a87071b918f837405f3fe77")}},
        {QString(70, u'k'),
         {3, QByteArrayLiteral("NaCl-and-more-salt"),
          QByteArray::fromHex("e31e208935bea6378373f8f432dba9cfc0644f9f83b004efdb00f42b44227be02cbdeaadb571deca")}},
        {QStringLiteral("P\u00e4sswort"),
         {2, QByteArrayLiteral("salt"),
          QByteArray::fromHex("358287fd24b0ee9ebe1cde4aff798598003fa3d5641c3a290d2afbb1a5593667")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        EXPECT_TRUE(verifyPassword(c.password, c.digest));
        PasswordDigest wrong = c.digest;
        // Flipping the lowest bit of the last byte changes only the tail of the key. For the
        // 64-byte case that tail lies in the second derivation block, so this proves the
        // comparison runs over the whole length, not only the first 32 bytes.
        wrong.digest[wrong.digest.size() - 1] = static_cast<char>(wrong.digest.back() ^ 1);
        EXPECT_FALSE(verifyPassword(c.password, wrong));
    }
}

TEST(PasswordDigest, TextRoundTripAndFreshSalt)
{
    // The same password is hashed twice. The salts and digests must differ, which shows that each
    // call draws a fresh 16-byte salt instead of reusing one.
    const PasswordDigest first = hashPassword(QStringLiteral("Secret-1"), kFast);
    const PasswordDigest second = hashPassword(QStringLiteral("Secret-1"), kFast);
    EXPECT_EQ(first.salt.size(), 16);
    EXPECT_EQ(first.digest.size(), 32);
    EXPECT_NE(first.salt, second.salt);
    EXPECT_NE(first.digest, second.digest);

    // The text form is "pbkdf2-sha256$<count>$<salt>$<digest>", four fields split on '$'. The
    // count is written in decimal, here 3.
    const QString text = passwordDigestText(first);
    EXPECT_TRUE(text.startsWith(QStringLiteral("pbkdf2-sha256$3$")));
    EXPECT_FALSE(text.contains(QStringLiteral("Secret")));
    const auto parsed = parsePasswordDigest(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->iterations, kFast);
    EXPECT_EQ(parsed->salt, first.salt);
    EXPECT_EQ(parsed->digest, first.digest);
    EXPECT_TRUE(verifyPassword(QStringLiteral("Secret-1"), *parsed));
    // second has another salt than first and still verifies. The salt travels inside the digest,
    // so any digest made from the password is accepted.
    EXPECT_TRUE(verifyPassword(QStringLiteral("Secret-1"), second));
    EXPECT_FALSE(verifyPassword(QStringLiteral("secret-1"), *parsed));
    // There is no case folding or trimming: a changed first letter, a trailing blank or an empty
    // password all fail.
    EXPECT_FALSE(verifyPassword(QStringLiteral("Secret-1 "), *parsed));
    EXPECT_FALSE(verifyPassword(QString(), *parsed));
}

TEST(PasswordDigest, MalformedTextsAreRejected)
{
    // A valid text is split into its fields so that each malformed text below differs from a good
    // one in exactly one field. The rejections then come only from that field.
    const QString good = passwordDigestText(hashPassword(QStringLiteral("x"), kFast));
    const QStringList parts = good.split(u'$');
    ASSERT_EQ(parts.size(), 4);
    const QString salt = parts[2];
    const QString digest = parts[3];
    // The cases are: a wrong or upper-case scheme name, too few or too many fields, and a count
    // that is non-decimal, signed, zero, empty or too large (including past 32 bits). Further
    // cases have salt or digest fields that do not decode, have the wrong byte length, or are
    // empty.
    const QString texts[] = {
        QString(),
        QStringLiteral("pbkdf2-sha1$3$") + salt + u'$' + digest,
        QStringLiteral("pbkdf2-sha256$3$") + salt,
        good + QStringLiteral("$x"),
        QStringLiteral("pbkdf2-sha256$abc$") + salt + u'$' + digest,
        QStringLiteral("pbkdf2-sha256$-3$") + salt + u'$' + digest,
        QStringLiteral("pbkdf2-sha256$+3$") + salt + u'$' + digest,
        QStringLiteral("pbkdf2-sha256$0$") + salt + u'$' + digest,
        QStringLiteral("pbkdf2-sha256$$") + salt + u'$' + digest,
        QStringLiteral("pbkdf2-sha256$10000001$") + salt + u'$' + digest,
        QStringLiteral("pbkdf2-sha256$99999999999$") + salt + u'$' + digest,
        QStringLiteral("pbkdf2-sha256$3$!!!!$") + digest,
        QStringLiteral("pbkdf2-sha256$3$") + salt + QStringLiteral("$@@@@"),
        QStringLiteral("pbkdf2-sha256$3$c2FsdA==$") + digest, // 4-byte salt
        QStringLiteral("pbkdf2-sha256$3$") + salt + QStringLiteral("$c2FsdA=="), // 4-byte digest
        QStringLiteral("pbkdf2-sha256$3$$") + digest,
        QStringLiteral("PBKDF2-SHA256$3$") + salt + u'$' + digest,
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(parsePasswordDigest(text).has_value());
    }
    // The unaltered text still parses, so every failure above is caused by its alteration.
    EXPECT_TRUE(parsePasswordDigest(good).has_value());
}

// A fixed default so the fallback tests do not depend on the shipped file.
const QString& defaultText()
{
    // Built once per run and shared by all fallback tests. It uses the small work factor so that
    // computing it stays cheap.
    static const QString text = passwordDigestText(hashPassword(QStringLiteral("Default-99"), kFast));
    return text;
}

TEST(AdminPassword, StoredDigestIsUsedAsItIs)
{
    const AdminPassword chosen = AdminPassword::fromPlain(QStringLiteral("Chosen#4"), kFast);
    ASSERT_TRUE(chosen.isSet());
    const QString stored = chosen.storedForm();

    // The third argument does not override the count inside a stored digest, as the work-factor
    // test below shows with 7 against 3.
    const AdminPassword lock = AdminPassword::fromStored(stored, defaultText(), kFast);
    EXPECT_TRUE(lock.isSet());
    EXPECT_EQ(lock.source(), AdminPassword::Source::Stored);
    EXPECT_FALSE(lock.needsRewrite());
    EXPECT_EQ(lock.storedForm(), stored);
    EXPECT_TRUE(lock.matches(QStringLiteral("Chosen#4")));
    EXPECT_FALSE(lock.matches(QStringLiteral("chosen#4")));
    // A valid stored digest takes precedence: the default password stops working as soon as one is
    // stored.
    EXPECT_FALSE(lock.matches(QStringLiteral("Default-99"))); // the default no longer opens the lock
    EXPECT_FALSE(lock.matches(QString()));
}

TEST(AdminPassword, WorkFactorIsReadFromTheStoredText)
{
    const PasswordDigest digest = hashPassword(QStringLiteral("Count-7"), 7);
    const QString stored = passwordDigestText(digest);
    // The digest was made with 7 rounds but kFast (3) is passed. It still matches, so the count is
    // taken from the stored text.
    EXPECT_TRUE(AdminPassword::fromStored(stored, QString(), kFast).matches(QStringLiteral("Count-7")));

    QString otherCount = stored;
    // The altered text still parses and is classed as Stored. But deriving with 8 rounds gives
    // other bytes, so the right password fails.
    otherCount.replace(QStringLiteral("$7$"), QStringLiteral("$8$"));
    const AdminPassword tampered = AdminPassword::fromStored(otherCount, QString(), kFast);
    EXPECT_EQ(tampered.source(), AdminPassword::Source::Stored);
    EXPECT_FALSE(tampered.matches(QStringLiteral("Count-7")));
}

TEST(AdminPassword, LegacyStoreIsAcceptedAndFlaggedForRewrite)
{
    const QString legacy = EncodePassword(QStringLiteral("OldPass1"));
    // A legacy digit text is decoded to the clear password and used directly as the verifier.
    // needsRewrite tells the caller to replace it.
    const AdminPassword lock = AdminPassword::fromStored(legacy, defaultText(), kFast);
    ASSERT_TRUE(lock.isSet());
    EXPECT_EQ(lock.source(), AdminPassword::Source::Legacy);
    EXPECT_TRUE(lock.needsRewrite());
    EXPECT_TRUE(lock.matches(QStringLiteral("OldPass1")));
    EXPECT_FALSE(lock.matches(QStringLiteral("oldpass1")));
    EXPECT_FALSE(lock.matches(QStringLiteral("Default-99")));

    // What the caller writes back is a digest that no longer carries the clear text.
    const QString rewritten = lock.storedForm();
    EXPECT_TRUE(parsePasswordDigest(rewritten).has_value());
    EXPECT_NE(rewritten, legacy);
    // Read back, the rewritten text is an ordinary stored digest, so a lock is only flagged for
    // rewrite once.
    const AdminPassword reread = AdminPassword::fromStored(rewritten, defaultText(), kFast);
    EXPECT_EQ(reread.source(), AdminPassword::Source::Stored);
    EXPECT_FALSE(reread.needsRewrite());
    EXPECT_TRUE(reread.matches(QStringLiteral("OldPass1")));
}

TEST(AdminPassword, EmptyOrInvalidStoreFallsBackToTheDefault)
{
    // Neither form can read any of these stores. The last one fails because a count of 0 is
    // rejected by the parser. Every one falls back to the default verifier, and needsRewrite stays
    // false, so the default is never written into the user's store.
    const QString invalid[] = {
        QString(),
        QStringLiteral("   "),
        QStringLiteral("garbage"),
        QStringLiteral("123"),
        QStringLiteral("1600"),
        QStringLiteral("pbkdf2-sha256$0$AAAAAAAAAAAAAAAAAAAAAA==$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="),
    };
    for (const QString& stored : invalid) {
        SCOPED_TRACE(stored.toStdString());
        const AdminPassword lock = AdminPassword::fromStored(stored, defaultText(), kFast);
        ASSERT_TRUE(lock.isSet());
        EXPECT_EQ(lock.source(), AdminPassword::Source::Default);
        EXPECT_FALSE(lock.needsRewrite());
        EXPECT_TRUE(lock.matches(QStringLiteral("Default-99")));
        EXPECT_FALSE(lock.matches(QStringLiteral("default-99")));
    }
}

TEST(AdminPassword, LegacyDefaultIsAcceptedToo)
{
    // The default text may also be in the legacy digit form. It is still classed as Default, not
    // Legacy, and is not flagged for rewrite.
    const AdminPassword lock = AdminPassword::fromStored(QString(), EncodePassword(QStringLiteral("Legacy-Def")), kFast);
    EXPECT_EQ(lock.source(), AdminPassword::Source::Default);
    EXPECT_FALSE(lock.needsRewrite());
    EXPECT_TRUE(lock.matches(QStringLiteral("Legacy-Def")));
}

TEST(AdminPassword, WithoutAnyVerifierNothingMatches)
{
    // A lock is unset when it is default-constructed, or when both the store and the default are
    // unusable.
    const AdminPassword locks[] = {
        AdminPassword(),
        AdminPassword::fromStored(QString(), QString(), kFast),
        AdminPassword::fromStored(QStringLiteral("garbage"), QStringLiteral("also garbage"), kFast),
    };
    for (const AdminPassword& lock : locks) {
        EXPECT_FALSE(lock.isSet());
        EXPECT_EQ(lock.source(), AdminPassword::Source::None);
        // An unset lock rejects every input, the empty password included, and has nothing to
        // store.
        EXPECT_FALSE(lock.matches(QString()));
        EXPECT_FALSE(lock.matches(QStringLiteral("Mopal27Xrk")));
        EXPECT_TRUE(lock.storedForm().isEmpty());
    }
}

TEST(AdminPassword, NewPasswordsUseTheDefaultWorkFactor)
{
    // Without a count, fromPlain uses kDefaultPasswordIterations, which this test bounds from
    // below at 100000.
    const AdminPassword lock = AdminPassword::fromPlain(QStringLiteral("Abcd"));
    const auto parsed = parsePasswordDigest(lock.storedForm());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->iterations, kDefaultPasswordIterations);
    EXPECT_GE(kDefaultPasswordIterations, 100000);
    EXPECT_TRUE(lock.matches(QStringLiteral("Abcd")));
}

TEST(AdminPassword, ShippedDefaultsFileHoldsTheDefaultPassword)
{
#ifdef ZL604_SOURCE_DIR
    // The shipped defaults file is read from the source tree, not from an installed copy. Its
    // kOptionsAccessDefaultKey entry must parse as a digest at the default count.
    const QString path = QStringLiteral(ZL604_SOURCE_DIR "/resources/") + QLatin1String(kDefaultsFileName);
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    const QSettings defaults(path, QSettings::IniFormat);
    const QString text = defaults.value(QLatin1String(kOptionsAccessDefaultKey)).toString();
    const auto parsed = parsePasswordDigest(text);
    ASSERT_TRUE(parsed.has_value()) << text.toStdString();
    EXPECT_EQ(parsed->iterations, kDefaultPasswordIterations);

    // An empty user store forces the fallback, so this checks that the shipped default really
    // opens the lock.
    const AdminPassword lock = AdminPassword::fromStored(QString(), text);
    ASSERT_TRUE(lock.isSet());
    EXPECT_EQ(lock.source(), AdminPassword::Source::Default);
    EXPECT_TRUE(lock.matches(QStringLiteral("Mopal27Xrk")));
    EXPECT_FALSE(lock.matches(QStringLiteral("mopal27xrk")));
#else
    // Without the source-tree path the file cannot be found, so the test is skipped rather than
    // failed.
    GTEST_SKIP() << "ZL604_SOURCE_DIR is not defined for this build";
#endif
}

} // namespace
