/*
 * Backs the text store with a QSettings INI file and adds typed read and write helpers that work
 * on any SettingsStore. Each read fetches text under a "section/key" path and converts it, giving
 * the caller's default when the key is absent, does not parse, falls outside the type's range or
 * is not finite. Writes are always text; IniSettingsStore keeps pending values in its QSettings
 * until flush or the destructor syncs them, and flush can reopen the same file through the stored
 * factory to retry a failed save.
 */
#include "core/configstore.h"

#include "core/numberforms.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <limits>

namespace zl604 {

namespace {

QString settingsKey(const QString& section, const QString& key)
{
    // QSettings treats '/' as the group separator, so section "Main Window" and key
    // "OptionsAccess" give "Main Window/OptionsAccess".
    return section + QLatin1Char('/') + key;
}

template <typename T>
T readInteger(const SettingsStore& store, const QString& section, const QString& key,
              T defaultValue)
{
    const std::optional<QString> text = store.read(section, key);
    if (!text)
        return defaultValue;
    // Parsing into 64 bits first and range-checking afterwards means "40000" read as qint16
    // exceeds 32767 and yields the default instead of wrapping; for qint64 the check always
    // passes.
    const std::optional<qint64> value = forms::parseInteger(*text);
    if (!value || *value < static_cast<qint64>(std::numeric_limits<T>::min())
        || *value > static_cast<qint64>(std::numeric_limits<T>::max()))
        return defaultValue;
    return static_cast<T>(*value);
}

} // namespace

// ---- IniSettingsStore -----------------------------------------------------------

IniSettingsStore::IniSettingsStore()
    : m_open([] {
          // The same factory serves the first open and every reopen in flush, so both reach the
          // per-user INI file named after the application.
          return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QString::fromLatin1(kSettingsApplicationName),
                                             QString::fromLatin1(kSettingsApplicationName));
      }),
      m_settings(m_open())
{
}

// m_settings is built by calling m_open in the initializer list, which needs m_open declared
// before m_settings in the class; swapping them would call an empty function.
IniSettingsStore::IniSettingsStore(const QString& filePath)
    : m_open([filePath] { return std::make_unique<QSettings>(filePath, QSettings::IniFormat); }),
      m_settings(m_open())
{
}

IniSettingsStore::~IniSettingsStore()
{
    // The outcome of this sync is not reported; only flush tells the caller whether the values
    // reached the file.
    m_settings->sync();
}

std::optional<QString> IniSettingsStore::read(const QString& section, const QString& key) const
{
    const QVariant value = m_settings->value(settingsKey(section, key));
    // An absent key gives no value, kept apart from a present empty text.
    if (!value.isValid())
        return std::nullopt;
    // QSettings splits an unquoted INI value at its commas into a list. What we
    // write ourselves is quoted and comes back whole; a hand-edited line such as
    // "Comment=Run 1, coil A" would otherwise read as an empty text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void IniSettingsStore::write(const QString& section, const QString& key, const QString& value)
{
    // The value stays in the QSettings object until a sync writes it out.
    m_settings->setValue(settingsKey(section, key), value);
}

bool IniSettingsStore::flush()
{
    if (m_settings->status() == QSettings::AccessError) {
        // A QSettings keeps its first error for good. A new one for the same
        // file (made before the old one goes) shares the values not yet
        // written and reports this try alone.
        m_settings = m_open();
    }
    m_settings->sync();
    // False means this sync failed; the values stay pending for the next flush.
    return m_settings->status() != QSettings::AccessError;
}

QString IniSettingsStore::fileName() const
{
    return m_settings->fileName();
}

QString storeNotWrittenText(const QString& fileName)
{
    return QStringLiteral("The settings could not be saved to:\n") + fileName
           + QStringLiteral("\n\nPlease check that the folder can be written and the disk is not full.");
}

// ---- typed access -------------------------------------------------------------------

QString readText(const SettingsStore& store, const QString& section, const QString& key,
                 const QString& defaultValue)
{
    // A present but empty text is returned as it is; only a missing key gives the default.
    return store.read(section, key).value_or(defaultValue);
}

void writeText(SettingsStore& store, const QString& section, const QString& key,
               const QString& value)
{
    store.write(section, key, value);
}

qint16 readInt16(const SettingsStore& store, const QString& section, const QString& key,
                 qint16 defaultValue)
{
    return readInteger<qint16>(store, section, key, defaultValue);
}

qint32 readInt32(const SettingsStore& store, const QString& section, const QString& key,
                 qint32 defaultValue)
{
    return readInteger<qint32>(store, section, key, defaultValue);
}

qint64 readInt64(const SettingsStore& store, const QString& section, const QString& key,
                 qint64 defaultValue)
{
    return readInteger<qint64>(store, section, key, defaultValue);
}

quint32 readUInt32(const SettingsStore& store, const QString& section, const QString& key,
                   quint32 defaultValue)
{
    // A negative text falls below 0 for quint32 and gives the default.
    return readInteger<quint32>(store, section, key, defaultValue);
}

void writeInt16(SettingsStore& store, const QString& section, const QString& key, qint16 value)
{
    store.write(section, key, QString::number(value));
}

void writeInt32(SettingsStore& store, const QString& section, const QString& key, qint32 value)
{
    store.write(section, key, QString::number(value));
}

void writeInt64(SettingsStore& store, const QString& section, const QString& key, qint64 value)
{
    store.write(section, key, QString::number(value));
}

void writeUInt32(SettingsStore& store, const QString& section, const QString& key, quint32 value)
{
    store.write(section, key, QString::number(value));
}

double readDouble(const SettingsStore& store, const QString& section, const QString& key,
                  double defaultValue, const QLocale& locale)
{
    const std::optional<QString> text = store.read(section, key);
    if (!text)
        return defaultValue;
    const std::optional<double> value = forms::parseNumber(*text, locale);
    // A text that parses to infinity or NaN gives the default too.
    if (!value || !std::isfinite(*value))
        return defaultValue;
    return *value;
}

float readSingle(const SettingsStore& store, const QString& section, const QString& key,
                 float defaultValue, const QLocale& locale)
{
    const std::optional<QString> text = store.read(section, key);
    if (!text)
        return defaultValue;
    const std::optional<double> value = forms::parseNumber(*text, locale);
    // A number beyond single precision cannot be held by the key's type.
    if (!value || !std::isfinite(*value)
        || std::fabs(*value) > static_cast<double>(std::numeric_limits<float>::max()))
        return defaultValue;
    // The range check makes this narrowing finite: "1e39" is above about 3.4e38 and already gave
    // the default, while very small values may round to zero.
    return static_cast<float>(*value);
}

void writeDouble(SettingsStore& store, const QString& section, const QString& key, double value,
                 const QLocale& locale)
{
    // The text is formatted in this locale, so readDouble must later be given the same one.
    store.write(section, key, forms::doubleText(value, locale));
}

void writeSingle(SettingsStore& store, const QString& section, const QString& key, float value,
                 const QLocale& locale)
{
    // As with writeDouble, the reader needs the same locale.
    store.write(section, key, forms::singleText(value, locale));
}

} // namespace zl604
