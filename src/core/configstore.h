#pragma once
// The per-user configuration store: text values under section and key.
//
// Every value is kept as text. The typed helpers below convert to and from the
// key's type; a key that is missing, or whose text does not convert to that
// type (hand-edited, from another version, out of range), yields the default
// the caller passes, so a damaged store can never stop the program.

#include <QLocale>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace zl604 {

// The application name under which every value of the program is kept.
inline constexpr const char* kSettingsApplicationName = "KvZL604Tools";

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored text, or no value when the key is not present at all
    // (a present key with an empty text gives an empty string).
    [[nodiscard]] virtual std::optional<QString> read(const QString& section,
                                                      const QString& key) const = 0;
    virtual void write(const QString& section, const QString& key, const QString& value) = 0;
    // Pushes pending writes to the backing medium; stores without a cache do
    // nothing. False when they could not be written (a folder that cannot be
    // written, a full disk): the store keeps them for the next try.
    [[nodiscard]] virtual bool flush() { return true; }
    // Where the values live, for messages; empty for a store without a file.
    [[nodiscard]] virtual QString fileName() const { return {}; }
};

// The message when the store could not be written, naming its file.
[[nodiscard]] QString storeNotWrittenText(const QString& fileName);

// QSettings in INI format. Text values go in and come out unchanged, whatever
// they contain (commas, leading or trailing blanks, backslashes, '@', quotes).
class IniSettingsStore final : public SettingsStore {
public:
    // The per-user store of the program ("KvZL604Tools").
    IniSettingsStore();
    // A store kept in the given file (used for tests and portable set-ups).
    explicit IniSettingsStore(const QString& filePath);
    ~IniSettingsStore() override;

    IniSettingsStore(const IniSettingsStore&) = delete;
    IniSettingsStore& operator=(const IniSettingsStore&) = delete;

    [[nodiscard]] std::optional<QString> read(const QString& section,
                                              const QString& key) const override;
    void write(const QString& section, const QString& key, const QString& value) override;
    [[nodiscard]] bool flush() override;
    [[nodiscard]] QString fileName() const override;

private:
    std::function<std::unique_ptr<QSettings>()> m_open;  // a QSettings on this store's file
    std::unique_ptr<QSettings> m_settings;
};

// ---- typed access -------------------------------------------------------------

[[nodiscard]] QString readText(const SettingsStore& store, const QString& section,
                               const QString& key, const QString& defaultValue);
void writeText(SettingsStore& store, const QString& section, const QString& key,
               const QString& value);

// Integers in their ordinary decimal text; a text that is not a whole number
// within the type's limits gives the default.
[[nodiscard]] qint16 readInt16(const SettingsStore& store, const QString& section,
                               const QString& key, qint16 defaultValue);
[[nodiscard]] qint32 readInt32(const SettingsStore& store, const QString& section,
                               const QString& key, qint32 defaultValue);
[[nodiscard]] qint64 readInt64(const SettingsStore& store, const QString& section,
                               const QString& key, qint64 defaultValue);
// Colours (0x00BBGGRR) are kept as unsigned decimal text.
[[nodiscard]] quint32 readUInt32(const SettingsStore& store, const QString& section,
                                 const QString& key, quint32 defaultValue);

void writeInt16(SettingsStore& store, const QString& section, const QString& key, qint16 value);
void writeInt32(SettingsStore& store, const QString& section, const QString& key, qint32 value);
void writeInt64(SettingsStore& store, const QString& section, const QString& key, qint64 value);
void writeUInt32(SettingsStore& store, const QString& section, const QString& key, quint32 value);

// Floating-point values are written and read in the user's locale, so a store
// written with a decimal comma reads back with the same locale.
[[nodiscard]] double readDouble(const SettingsStore& store, const QString& section,
                                const QString& key, double defaultValue,
                                const QLocale& locale = QLocale());
[[nodiscard]] float readSingle(const SettingsStore& store, const QString& section,
                               const QString& key, float defaultValue,
                               const QLocale& locale = QLocale());
void writeDouble(SettingsStore& store, const QString& section, const QString& key, double value,
                 const QLocale& locale = QLocale());
void writeSingle(SettingsStore& store, const QString& section, const QString& key, float value,
                 const QLocale& locale = QLocale());

} // namespace zl604
