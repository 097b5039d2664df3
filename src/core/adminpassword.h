#pragma once
// The administrator password that guards the firmware upload.
//
// Older versions kept the password under "Main Window"/"OptionsAccess" as a
// digit scramble (EncodePassword / DecodePassword) that anyone can reverse, and
// carried the default password in the program itself. This version keeps only a
// salted, deliberately slow PBKDF2-SHA256 digest under the same key:
//
//     pbkdf2-sha256$<iterations>$<salt, base64>$<digest, base64>
//
// and reads the default from the shipped defaults file as a digest of the same
// form ("Main Window"/"OptionsAccessDefault"), so the clear text of neither the
// user's nor the default password is stored anywhere. A store that still holds
// the old digit form is accepted once and flagged for rewriting.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

namespace zl604 {

// Settings keys (QSettings "group/key" form) of the stored password and of the
// default password in the shipped defaults file.
inline constexpr const char* kOptionsAccessKey = "Main Window/OptionsAccess";
inline constexpr const char* kOptionsAccessDefaultKey = "Main Window/OptionsAccessDefault";
// Name of the defaults file shipped beside the program.
inline constexpr const char* kDefaultsFileName = "zl604tools-defaults.ini";

// Legacy digit form: the characters as Latin-1 bytes, last byte first; each byte
// becomes two 2-digit pairs, (high nibble xor 15) and (low nibble xor 15), each
// "00" to "15". A password of n characters gives 4n digits. Characters outside
// Latin-1 cannot be represented and are written as '?'.
[[nodiscard]] QString EncodePassword(const QString& password);
// The inverse of EncodePassword. A text that is not a valid digit form gives an
// empty password; use decodeLegacyPassword to tell the two apart.
[[nodiscard]] QString DecodePassword(const QString& stored);
// Checked decoding: no value when the text contains anything but digits, its
// length is not a multiple of 4 or a pair is above 15.
[[nodiscard]] std::optional<QString> decodeLegacyPassword(QStringView stored);

// Work factor of new digests. Verification always uses the count in the stored text.
inline constexpr int kDefaultPasswordIterations = 120000;
// Stored counts outside this range are refused, so a tampered store cannot
// make the lock spin for hours.
inline constexpr int kMinPasswordIterations = 1;
inline constexpr int kMaxPasswordIterations = 10000000;

// The parts of a stored digest.
struct PasswordDigest {
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

// Derives a digest of the password (UTF-8) with a fresh random 16-byte salt.
[[nodiscard]] PasswordDigest hashPassword(const QString& password, int iterations = kDefaultPasswordIterations);
// The stored text of a digest, and back (no value for anything malformed).
[[nodiscard]] QString passwordDigestText(const PasswordDigest& digest);
[[nodiscard]] std::optional<PasswordDigest> parsePasswordDigest(QStringView text);
// Compares the candidate's digest with the stored one in constant time.
[[nodiscard]] bool verifyPassword(const QString& candidate, const PasswordDigest& stored);

// The password the lock checks against: holds a verifier, never the clear text.
// A default-constructed value is not set and matches nothing, so a program
// without a usable stored or default password refuses every entry.
class AdminPassword {
public:
    enum class Source {
        None,     // neither a usable stored nor default text
        Stored,   // the digest form from the store
        Legacy,   // the old digit form from the store (needs rewriting)
        Default,  // nothing usable in the store: the shipped default
    };

    AdminPassword() = default;

    // The verifier for the store's "OptionsAccess" text: a digest form is used
    // as it is; a valid legacy digit form is decoded and hashed in memory (with
    // legacyIterations) and flagged by needsRewrite(); an empty or invalid text
    // falls back to defaultStoredText (digest or legacy form); when that is
    // unusable too, the result is not set.
    [[nodiscard]] static AdminPassword fromStored(const QString& storedText, const QString& defaultStoredText,
                                                  int legacyIterations = kDefaultPasswordIterations);
    // A new password chosen by the user.
    [[nodiscard]] static AdminPassword fromPlain(const QString& password,
                                                 int iterations = kDefaultPasswordIterations);

    [[nodiscard]] bool isSet() const { return m_verifier.has_value(); }
    [[nodiscard]] Source source() const { return m_source; }
    // Exact, case-sensitive comparison. Always false when not set.
    [[nodiscard]] bool matches(const QString& candidate) const;
    // True when the store still holds the legacy digit form: write storedForm()
    // under "OptionsAccess" to replace it.
    [[nodiscard]] bool needsRewrite() const { return m_source == Source::Legacy; }
    // The digest text to write under "OptionsAccess"; empty when not set.
    [[nodiscard]] QString storedForm() const;

private:
    AdminPassword(PasswordDigest verifier, Source source) : m_verifier(std::move(verifier)), m_source(source) {}

    std::optional<PasswordDigest> m_verifier;
    Source m_source = Source::None;
};

} // namespace zl604
