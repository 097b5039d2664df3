#pragma once
// The setup file (.set): every item of the nine settings pages, so that a
// System's configuration can be kept and later sent to the same or another
// System. A header with the model name, a date line, an empty line, then one
// line per item (Channel 1..8, then the generic page, in table order), each the
// item's number in list style followed by its caption. Lines end with CR LF;
// text is in the system's 8-bit code page.
//
// Reading works on its own copy of the pages: a file that breaks off or holds
// an unexpected line gives no pages at all. A complete file is checked item by
// item; the first value outside its range is replaced by its fallback and
// reported, and then nothing may be sent to the System.

#include "settings/settingsvalues.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <array>

class QIODevice;

namespace zl604 {

// Items of each page (0..7 Channel 1..8, 8 generic) as the pages show them.
using SettingsPages = std::array<SettingValues, kSettingsPageCount>;

// The header line without the model name in front.
inline constexpr const char* kSetupHeaderTail = " Settings file, created at:";

enum class SetupFileError {
    None,
    Missing,            // the file does not exist
    BadHeader,          // the first line is not the header
    UnexpectedCaption,  // a line does not hold the caption expected at its place
    Truncated,          // the file ends before the last item
    InvalidValue,       // a value is outside its valid range (see page, caption)
    ReadFailed,         // the file could not be opened or read
    WriteFailed,        // the file could not be written
};

struct SetupFileResult {
    SetupFileError error = SetupFileError::None;
    int line = 0;              // line of the file (from 1) where reading stopped
    QString expectedCaption;   // UnexpectedCaption, Truncated: the caption due there
    int page = -1;             // InvalidValue: page of the first invalid item
    QString caption;           // InvalidValue: its caption
    QString detail;            // ReadFailed, WriteFailed: the system's reason
    // Read without error: the pages from the file. InvalidValue: the same with
    // the invalid item set to its fallback. Otherwise empty.
    SettingsPages pages;

    [[nodiscard]] bool ok() const { return error == SetupFileError::None; }
    // After these failures the settings window reads the System again, so its
    // pages show the System's values rather than a rejected file's.
    [[nodiscard]] bool readSystemAgain() const
    {
        return error == SetupFileError::UnexpectedCaption || error == SetupFileError::Truncated
               || error == SetupFileError::InvalidValue;
    }
};

// Writes the whole file to an open device. `locale` is the one the pages show
// their numbers in; it also gives the date line's form.
[[nodiscard]] SetupFileResult writeSetupFile(QIODevice& device, const SettingsPages& pages, const QString& modelName,
                                             const QDateTime& created, const QLocale& locale = QLocale());
// Writes the file under a name; an existing file is replaced only once the new
// one is complete.
[[nodiscard]] SetupFileResult saveSetupFile(const QString& fileName, const SettingsPages& pages,
                                            const QString& modelName, const QDateTime& created,
                                            const QLocale& locale = QLocale());

// Reads and checks a file. Item texts come back in the pages' form: an
// enumeration its choice (empty for a code without one), a number its value in
// `locale` (reformatted only when the System answers the write).
[[nodiscard]] SetupFileResult readSetupFile(QIODevice& device, const QString& modelName,
                                            const QLocale& locale = QLocale());
[[nodiscard]] SetupFileResult loadSetupFile(const QString& fileName, const QString& modelName,
                                            const QLocale& locale = QLocale());

// Where an item is: "CH 3" for page 2, "SYS" for the generic page.
[[nodiscard]] QString setupItemPlace(int page);

// The warning for a failed read or write of `fileName`.
[[nodiscard]] QString setupFileMessage(const SetupFileResult& result, const QString& fileName);

// Save As: the file title (name without folder, blanks trimmed) must have at
// least 5 characters and the name must end with ".set" in any case.
[[nodiscard]] bool isValidSetupFileName(const QString& fileName);
[[nodiscard]] QString invalidSetupFileNameText(const QString& fileName);
[[nodiscard]] QString setupOverwriteQuestion(const QString& fileName);

// The file dialogs.
[[nodiscard]] QString setupOpenTitle(const QString& productName);
[[nodiscard]] QString setupSaveTitle(const QString& productName);
[[nodiscard]] QString setupFileFilter(const QString& modelName);

} // namespace zl604
