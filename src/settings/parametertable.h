#pragma once
// The System's device parameters as the settings pages show them: for every
// parameter its caption (also its identifier on a page and in setup files, so
// captions are unique within a page and kept exactly, trailing blanks
// included), category, kind, choices or valid range, display format, whether
// it is critical, its help text and the record field it travels in. The
// settings window, the setup files and the status window all work from this
// one table.

#include "properties/griddescription.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zl604 {

// The eight Channel pages share one table; the generic page has its own.
enum class SettingsPageKind { Channel, Generic };

inline constexpr int kSettingsChannelPages = 8;
inline constexpr int kSettingsGenericPage = 8;   // index of the generic page
inline constexpr int kSettingsPageCount = 9;
[[nodiscard]] constexpr SettingsPageKind settingsPageKind(int page)
{
    return page == kSettingsGenericPage ? SettingsPageKind::Generic : SettingsPageKind::Channel;
}

enum class SettingKind {
    Enumeration,  // a choice among coded texts; no choice until the System was read
    Number,       // a number shown in its display format; "?" until the System was read
    Information,  // a read-only value the System reports; "?" until the System was read
};

// The record field a parameter travels in.
enum class SettingField {
    // ChannelSettingsRecord
    PreamplifierGain,
    OffsetCorrectionValueX, OffsetCorrectionValueY, OffsetCorrectionValueZ,
    GainCorrectionValueX, GainCorrectionValueY, GainCorrectionValueZ,
    PhaseCorrectionValueX, PhaseCorrectionValueY, PhaseCorrectionValueZ,
    OffsetCorrectionMode, GainCorrectionMode, PhaseCorrectionMode,
    LowPassFilter, SearchCoilPolarity,
    // GenericSettingsRecord, writable
    FieldSignalValueX1, FieldSignalValueX2, FieldSignalValueY1,
    FieldSignalValueY2, FieldSignalValueZ1, FieldSignalValueZ2,
    FieldSignalPolarityX, FieldSignalPolarityY, FieldSignalPolarityZ,
    FieldSignalPhasingX2, FieldSignalPhasingY2, FieldSignalPhasingZ2,
    FieldSignalsMagnitude, Contrast, Brightness, AnalogOutputsSwing, AnalogOutputsMode,
    PowerOnMode, ChannelsProcessing, SystemMode, TouchScreenMode, AudibleKeyClick,
    // GenericSettingsRecord, read-only information
    SystemStatus, SystemFieldFrequenciesID, MainBoardDSPCodeRevision, MainBoardFPGARevision,
    MainBoardRevision, MainBoardTemperature, PreamplifierStatus, PreamplifierType,
    PreamplifierConfiguration, PreamplifierCodeRevision, PreamplifierBoardRevision,
    PreamplifierBoardTemperature, PreamplifierSupplyVoltagePositive,
    PreamplifierSupplyVoltageNegative, DisplayBoardCodeRevision, DisplayBoardRevision,
};

struct SettingChoice {
    qint16 code = 0;
    QString text;
};

struct SettingParameter {
    QString caption;
    SettingKind kind = SettingKind::Number;
    SettingField field = SettingField::PreamplifierGain;
    std::vector<SettingChoice> choices;  // enumerations
    double minimum = 0.0;                // numbers: valid range, both ends inclusive
    double maximum = 0.0;
    QString format;                      // numbers: display format
    QString rangeFormat;                 // numbers: format of the ends in the help's range line
    QString rangeSuffix;                 // text after the range line
    bool critical = false;               // read-only while critical settings are locked
    bool hasButton = false;              // status words: a button opens the status window
    QStringList helpLines;               // help without the range line

    // The help text: its lines and, for numbers, "Valid Range: min to max".
    [[nodiscard]] QString help(const QLocale& locale = QLocale()) const;
    // Text of the choice with `code`; empty (no choice) for an unknown code.
    [[nodiscard]] QString choiceText(qint16 code) const;
    // Code of the choice shown as `text`; -1 (no choice) for any other text.
    [[nodiscard]] qint16 choiceCode(const QString& text) const;
};

struct SettingCategory {
    QString caption;
    QStringList descriptionLines;
    std::vector<SettingParameter> parameters;
};

// The parameters of one page, category by category, in the order of the pages
// and of the setup files.
[[nodiscard]] const std::vector<SettingCategory>& settingsTable(SettingsPageKind kind);
// The parameter with exactly this caption on a page of `kind`, or nullptr.
[[nodiscard]] const SettingParameter* findSetting(SettingsPageKind kind, const QString& caption);
// Every parameter of a page in table order.
[[nodiscard]] std::vector<const SettingParameter*> settingParameters(SettingsPageKind kind);

// Critical settings: the phase corrections and the single field signals
// (the blank keeps "Field Signals Magnitude" out).
[[nodiscard]] bool isCriticalSetting(const QString& caption);

// The grid of a page as it is built before the System was read: enumerations
// without a choice, numbers and information "?", critical items read-only when
// `lockCritical`, information items always read-only.
[[nodiscard]] std::vector<GridCategory> settingsGrid(SettingsPageKind kind, bool lockCritical,
                                                     const QLocale& locale = QLocale());

// The text an item shows before the System was read.
[[nodiscard]] QString unreadSettingText(const SettingParameter& parameter);

// ---- checking an entered value ---------------------------------------------------

struct SettingVerdict {
    bool accepted = false;
    QString text;     // accepted: the value as the item shows it from now on
    QString message;  // refused: why
};

// Checks the text entered for the item `caption` of a page of `kind`.
// Numbers must be numeric (in `locale`) and inside their range; an accepted
// number is rewritten in its display format. Enumerations are taken as they are.
[[nodiscard]] SettingVerdict validateSettingEntry(SettingsPageKind kind, const QString& caption,
                                                  const QString& text, const QLocale& locale = QLocale());

} // namespace zl604
