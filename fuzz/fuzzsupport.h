#pragma once
// What every fuzz target shares: a fixed locale and creation time so that a
// finding repeats, the input as an open device, and the check that ends the
// run on a finding (libFuzzer keeps the input that caused it).

#include "firmwarefixtures.h"

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>

#include <cstddef>
#include <cstdint>

namespace zl604::fuzz {

inline const QDateTime kCreated(QDate(2024, 3, 5), QTime(14, 7, 9));
inline const QString kProductName = QStringLiteral("ZL604Tools");
inline const QString kModelName = QStringLiteral("ZL604");
inline const QString kFileName = QStringLiteral("/data/fuzz.file");

[[nodiscard]] inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// One Intel-HEX record as a line of a firmware file (the tests' record writer).
[[nodiscard]] inline QByteArray hexLine(int type, quint16 address, const QByteArray& data)
{
    return zl604::testing::hexRecord(type, address, data) + "\r\n";
}

// A read-only device over `bytes`, which must outlive it.
class InputDevice : public QBuffer {
public:
    explicit InputDevice(QByteArray& bytes) : QBuffer(&bytes) { open(QIODevice::ReadOnly); }
};

// Prints what failed and aborts, which libFuzzer reports as a crash.
[[noreturn]] void fail(const char* what);
inline void check(bool holds, const char* what)
{
    if (!holds)
        fail(what);
}
// The same, naming the line (from 1) of `file` where reading stopped.
void checkAt(bool holds, const char* what, const QByteArray& file, int line);

// The bytes a writer produced, through a buffer.
template <typename Write>
[[nodiscard]] QByteArray written(Write&& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    check(write(buffer), "writing to a buffer failed");
    return bytes;
}

} // namespace zl604::fuzz
