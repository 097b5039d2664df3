// The configuration store's typed readers on any stored text. The first byte
// picks the locale; the rest is split into lines, and every key read takes the
// next line (a key is missing where a line starts with a NUL). The display
// properties loaded from such a store are saved and loaded again and must
// save the same texts; each typed reader gives its default or a value its own
// writer puts down as the text that was read.
#include "fuzzsupport.h"

#include "core/configstore.h"
#include "core/numberforms.h"
#include "properties/propertystore.h"

#include <QLocale>
#include <QMap>
#include <QStringList>

#include <array>
#include <cmath>

using namespace zl604;
using namespace zl604::fuzz;

namespace {

const std::array<QLocale, 3> kLocales{QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::German, QLocale::Germany),
                                      QLocale(QLocale::French, QLocale::France)};

// Hands out the lines in turn, whatever key is asked for.
class LineStore final : public SettingsStore {
public:
    explicit LineStore(QStringList lines) : m_lines(std::move(lines)) {}
    std::optional<QString> read(const QString&, const QString&) const override
    {
        if (m_lines.isEmpty())
            return std::nullopt;
        const QString line = m_lines[m_next++ % m_lines.size()];
        if (line.startsWith(QChar(0)))
            return std::nullopt;
        return line;
    }
    void write(const QString&, const QString&, const QString&) override {}

private:
    QStringList m_lines;
    mutable qsizetype m_next = 0;
};

class MapStore final : public SettingsStore {
public:
    std::optional<QString> read(const QString& section, const QString& key) const override
    {
        const auto it = m_values.find(section + u'/' + key);
        if (it == m_values.end())
            return std::nullopt;
        return *it;
    }
    void write(const QString& section, const QString& key, const QString& value) override
    {
        m_values[section + u'/' + key] = value;
    }
    [[nodiscard]] const QMap<QString, QString>& values() const { return m_values; }

private:
    QMap<QString, QString> m_values;
};

void checkTypedReaders(const QString& text, const QLocale& locale)
{
    MapStore store;
    store.write(QStringLiteral("S"), QStringLiteral("K"), text);
    const QString s = QStringLiteral("S");
    const QString k = QStringLiteral("K");
    const auto sameText = [&](auto write, auto value) {
        MapStore back;
        write(back, s, k, value);
        return forms::parseInteger(*back.read(s, k)) == forms::parseInteger(text);
    };
    if (const qint16 v = readInt16(store, s, k, -7); v != -7)
        check(sameText(writeInt16, v), "a 16-bit value that is not the text read");
    if (const qint32 v = readInt32(store, s, k, -7); v != -7)
        check(sameText(writeInt32, v), "a 32-bit value that is not the text read");
    if (const qint64 v = readInt64(store, s, k, -7); v != -7)
        check(sameText(writeInt64, v), "a 64-bit value that is not the text read");
    if (const quint32 v = readUInt32(store, s, k, 7); v != 7)
        check(sameText(writeUInt32, v), "an unsigned value that is not the text read");
    check(std::isfinite(readDouble(store, s, k, 0.5, locale)), "a double beyond the range");
    check(std::isfinite(readSingle(store, s, k, 0.5F, locale)), "a single beyond the range");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QLocale& locale = kLocales[data[0] % kLocales.size()];
    const QStringList lines = QString::fromUtf8(bytesOf(data + 1, size - 1)).split(u'\n');
    for (const QString& line : lines.mid(0, 8))
        checkTypedReaders(line, locale);

    const QString folder = QStringLiteral("/opt/zl604");
    DisplayProperties loaded;
    loadDisplayProperties(LineStore(lines), loaded, folder, locale);
    MapStore saved;
    saveDisplayProperties(saved, loaded, locale);
    DisplayProperties again;
    loadDisplayProperties(saved, again, folder, locale);
    MapStore savedAgain;
    saveDisplayProperties(savedAgain, again, locale);
    check(saved.values() == savedAgain.values(), "the store written back loads to other values");
    return 0;
}
