#pragma once
// The texts of the firmware uploader: status lines, the question before an
// upload and the messages at its end.

#include "firmware/firmwarefile.h"
#include "link/connectiontexts.h"

#include <QDateTime>
#include <QString>

namespace zl604 {

// "DSP Code", "FPGA Bitstream", "Display Board Code", "Preamplifier Code".
[[nodiscard]] QString firmwareWording(FirmwareKind kind);
// "DSP Code of the ZL604" and alike.
[[nodiscard]] QString firmwareDescription(FirmwareKind kind, const QString& modelName);
// "Checking the DSP Code File." and alike.
[[nodiscard]] QString checkingText(FirmwareKind kind);
// "Uploading the DSP Code to the selected System." and alike.
[[nodiscard]] QString uploadingText(FirmwareKind kind);

[[nodiscard]] QString openFileTitle(const QString& productName);
[[nodiscard]] QString openFileFilter(const QString& modelName);

[[nodiscard]] QString noFileSelectedText();
[[nodiscard]] QString invalidFileSelectedText();

struct UploadQuestionFacts {
    QString deviceName;
    QString description;   // firmwareDescription()
    QString path;
    QDateTime modified;
    qint64 size = 0;
};
[[nodiscard]] QString uploadQuestionText(const UploadQuestionFacts& facts, const QLocale& locale = QLocale());

[[nodiscard]] QString downloaderStartFailedText(long errorNumber);
[[nodiscard]] QString headerFailedText(FirmwareKind kind, long code);
[[nodiscard]] QString dataFailedText(FirmwareKind kind, long code);
[[nodiscard]] QString uploadSucceededText(FirmwareKind kind);

// The search and connection messages are those of link/connectiontexts.h.

} // namespace zl604
