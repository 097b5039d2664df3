#pragma once
// The properties file (.pro): a header, a date line, an empty line and one line
// per property item in the order of the property pages, each value identified
// by its item caption. Lines end with CR LF; text is in the system's 8-bit code
// page.
//
// Reading works on a copy of the model and hands it back only when every item
// was read, so a file that breaks off or holds an unexpected line changes
// nothing: what the user sees is always what is in effect.

#include "properties/displayproperties.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

class QIODevice;

namespace zl604 {

// The part of the header line that identifies a properties file; the product
// name in front of it is not checked.
inline constexpr const char* kPropertiesHeaderTag = " Properties File, created at:";

enum class PropertiesFileError {
    None,
    Missing,            // the file does not exist
    BadHeader,          // the first line lacks the header tag
    UnexpectedCaption,  // a line does not hold the caption expected at its place
    InvalidData,        // a value its item cannot take (see expectedCaption)
    Truncated,          // the file ends before the last item
    ReadFailed,         // the file could not be opened or read
    WriteFailed,        // the file could not be written
};

struct PropertiesFileResult {
    PropertiesFileError error = PropertiesFileError::None;
    int line = 0;              // line of the file (from 1) where reading stopped
    QString expectedCaption;   // the item caption that line should have held, or whose value it holds
    QString detail;            // ReadFailed, WriteFailed: the system's reason

    [[nodiscard]] bool ok() const { return error == PropertiesFileError::None; }
};

// Writes the whole file to an open device.
[[nodiscard]] PropertiesFileResult writePropertiesFile(QIODevice& device, const DisplayProperties& model,
                                                       const QString& productName, const QDateTime& created,
                                                       const QLocale& locale = QLocale());
// Writes the file under a name. The old file is replaced only once the new one
// is complete, so a failing write (full disk) leaves it as it was.
[[nodiscard]] PropertiesFileResult savePropertiesFile(const QString& fileName, const DisplayProperties& model,
                                                      const QString& productName, const QDateTime& created,
                                                      const QLocale& locale = QLocale());

// Reads a file from an open device. Only when every item was read is `model`
// replaced (with the 3D renderer colour brought up to date); on any failure it
// is left untouched. A value must be one its item can take, else the file is
// InvalidData: a colour 0..0xFFFFFF, a choice's code, an angle or duration
// within the editor's limits, an axis range any finite number (the automatic
// ranges may leave the editor's limits).
[[nodiscard]] PropertiesFileResult readPropertiesFile(QIODevice& device, DisplayProperties& model);
// The same from a file name; a missing file gives Missing.
[[nodiscard]] PropertiesFileResult loadPropertiesFile(const QString& fileName, DisplayProperties& model);

// The message for a failed read or write of `fileName`.
struct PropertiesFileMessage {
    QString text;
    bool warning = false;  // exclamation icon; otherwise information
};
[[nodiscard]] PropertiesFileMessage propertiesFileMessage(const PropertiesFileResult& result,
                                                          const QString& fileName);

// Save As: the file title (name without folder, blanks trimmed) must have at
// least 5 characters and the name must end with ".pro" in any case.
[[nodiscard]] bool isValidPropertiesFileName(const QString& fileName);
[[nodiscard]] QString invalidPropertiesFileNameText(const QString& fileName);
[[nodiscard]] QString propertiesOverwriteQuestion(const QString& fileName);

} // namespace zl604
