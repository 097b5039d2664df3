#pragma once
// The capture file (.dat): the settings a capture runs with, its header and
// data lines, and the writer that appends the lines of the incoming records.
//
// The writer collects lines in memory and hands them to the device in large
// blocks (when the buffer grows past kFlushThreshold and whenever the owner
// flushes, i.e. on every status tick and at the stop), so a fast stream of
// records does not cost one system call per record; in the program a writer
// thread takes the blocks (see Writing). A device that refuses data (full disk,
// removed stick) is remembered: the writer keeps its error, stops accepting
// lines and never loses records silently; the blocks written before stay as
// they were, and a block the file took only in part is cut off again, so the
// file ends with a whole line and reads. Lines a writer thread cannot take in
// time are counted as well.

#include "processing/blockwriterthread.h"
#include "processing/captureline.h"
#include "processing/intakeclient.h"
#include "processing/measurementrecord.h"
#include "properties/displayproperties.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>
#include <vector>

class QIODevice;

namespace zl604 {

// What one capture runs with, taken from the capture properties at its start.
struct CaptureSettings {
    QString fileName;     // as configured; the file opened is fileName.trimmed()
    QString comment;
    qint32 durationSeconds = 0;  // < 1: runs until stopped by hand
    QString delimiter;    // between the columns of a line
    QString eol;          // ends every line
    std::array<bool, kChannels> channelOn{};
    bool angularData = false;
    bool vectorLength = false;
    bool vectorAngle = false;
    bool systemError = false;
    bool packetNumber = false;
    bool timeStamp = false;

    [[nodiscard]] bool anyChannel() const;
    [[nodiscard]] bool captures(int channel) const
    {
        return channel >= 0 && channel < kChannels && channelOn[static_cast<std::size_t>(channel)];
    }

    friend bool operator==(const CaptureSettings&, const CaptureSettings&) = default;
};

// Delimiter of a code: 0 tab, 1 ";", 2 ",", anything else a blank.
[[nodiscard]] QString captureDelimiter(qint16 code);
// Line end of a code: 0 CR, 1 LF, anything else CR LF.
[[nodiscard]] QString captureEol(qint16 code);

// The settings of a capture from the capture properties (code 0 = "Capture").
[[nodiscard]] CaptureSettings captureSettingsFrom(const CaptureProperties& properties);

// Header lines 1 to 7, each ended by the settings' line end: product name +
// " Capture Data File, created at:", long date + ", " + long time, empty line,
// "Comment: ", the comment, empty line, column header.
[[nodiscard]] QString captureHeaderText(const CaptureSettings& settings, const QString& productName,
                                        const QDateTime& created, const QLocale& locale = QLocale());
// The column header alone (line 7, without line end): "CH" and the captured columns.
[[nodiscard]] QString captureColumnHeader(const CaptureSettings& settings);
// The data line of a record, ended by the line end. Integers in plain decimal,
// floats in their single-precision text with the locale's decimal separator.
// (The writer produces the same bytes through CaptureLineFormat.)
[[nodiscard]] QString captureDataLine(const CaptureSettings& settings, const MeasurementRecord& record,
                                      const QLocale& locale = QLocale());

// Bytes of a text as the capture and properties files store it: the system's
// 8-bit code page.
[[nodiscard]] QByteArray toFileBytes(const QString& text);

class CaptureWriter final : public CaptureSink {
public:
    // Lines are handed to the device once this many bytes are waiting.
    static constexpr qsizetype kFlushThreshold = 64 * 1024;
    // What a writer thread may have waiting before lines are lost: the best part
    // of a second of a full-rate capture, which rides out a disk busy with
    // writing back its cache.
    static constexpr qint64 kHandOffCapacity = 64 * 1024 * 1024;

    // Where the blocks are written: on the thread that captures, or on a writer
    // thread of the writer's own (the program), so a slow disk does not hold up
    // the user interface.
    enum class Writing { OnCallingThread, OnWriterThread };

    // The device must be open for writing and outlive the writer.
    CaptureWriter(QIODevice& device, CaptureSettings settings, const QLocale& locale = QLocale(),
                  Writing writing = Writing::OnCallingThread, qint64 handOffCapacity = kHandOffCapacity);
    ~CaptureWriter() override;

    // Queues header lines 1 to 7.
    void writeHeader(const QString& productName, const QDateTime& created);
    // Queues bytes as they are (the header's way into the file).
    void appendBytes(QByteArrayView bytes);
    // Queues the data line of the record when its Channel is captured and the
    // device has not failed.
    void captureRecord(const MeasurementRecord& record) override;

    // Hands everything waiting to the device. False once the device refused data
    // (now or earlier; a writer thread's failure shows at the call after it).
    bool flush();
    // As flush, and waits until a writer thread has written everything handed to it.
    bool flushAndWait();

    // Bytes of the file: what was handed to the device plus what is waiting;
    // after a failure what the device took.
    [[nodiscard]] qint64 size() const { return m_written + m_used; }
    [[nodiscard]] qint64 bytesOnDevice() const;
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] QString errorString() const { return m_error; }
    // Data lines refused because the device had failed.
    [[nodiscard]] qint64 refusedLines() const { return m_refusedLines; }
    // Data lines lost because the writer thread had too much waiting to take them.
    [[nodiscard]] qint64 lostLines() const { return m_lostLines; }
    [[nodiscard]] const CaptureSettings& settings() const { return m_settings; }

private:
    bool writeHere();
    bool handToThread();
    void fail(const QString& error);

    QIODevice& m_device;
    CaptureSettings m_settings;
    QLocale m_locale;
    CaptureLineFormat m_line;
    // Lines waiting for the device: m_used bytes (m_lines data lines) of a block
    // that always has room for one more line below the flush threshold.
    std::vector<char> m_buffer;
    qsizetype m_used = 0;
    qint64 m_lines = 0;
    qint64 m_written = 0;
    bool m_failed = false;
    QString m_error;
    qint64 m_refusedLines = 0;
    qint64 m_lostLines = 0;
    std::unique_ptr<BlockWriterThread> m_thread;
};

} // namespace zl604
