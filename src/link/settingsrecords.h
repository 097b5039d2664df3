#pragma once
// The two settings records that travel between the program and the System.

#include <QString>
#include <QtGlobal>

#include <array>

namespace zl604 {

struct ChannelSettingsRecord {
    qint16 PreamplifierGain = 0;
    std::array<qint32, 3> OffsetCorrectionValue{}; // X, Y, Z
    std::array<float, 3> GainCorrectionValue{};    // X, Y, Z
    std::array<qint16, 3> PhaseCorrectionValue{};  // X, Y, Z
    qint16 OffsetCorrectionMode = 0;
    qint16 GainCorrectionMode = 0;
    qint16 PhaseCorrectionMode = 0;
    qint16 LowPassFilter = 0;
    qint16 SearchCoilPolarity = 0;

    friend bool operator==(const ChannelSettingsRecord&, const ChannelSettingsRecord&) = default;
};

// Identification and status of the System's boards. Only the System fills
// these in: they travel with every delivered generic record and are ignored
// when a generic record is written.
struct SystemInformation {
    qint32 SystemStatus = 0;                 // status word, bit per error condition
    qint16 SystemFieldFrequenciesID = 0;
    QString MainBoardDSPCodeRevision;
    QString MainBoardFPGARevision;
    qint16 MainBoardRevision = 0;
    qint16 MainBoardTemperature = 0;         // degrees Celsius
    qint32 PreamplifierStatus = 0;           // status word, bit per error condition
    QString PreamplifierType;
    qint16 PreamplifierConfiguration = 0;    // DIP-switch settings
    QString PreamplifierCodeRevision;
    qint16 PreamplifierBoardRevision = 0;
    qint16 PreamplifierBoardTemperature = 0; // degrees Celsius
    float PreamplifierSupplyVoltagePositive = 0.0F;  // volts
    float PreamplifierSupplyVoltageNegative = 0.0F;  // volts
    QString DisplayBoardCodeRevision;
    qint16 DisplayBoardRevision = 0;

    friend bool operator==(const SystemInformation&, const SystemInformation&) = default;
};

struct GenericSettingsRecord {
    std::array<qint16, 6> FieldSignalValue{};     // X1, X2, Y1, Y2, Z1, Z2
    std::array<qint16, 3> FieldSignalPolarity{};  // X, Y, Z
    std::array<qint16, 3> FieldSignalPhasing{};   // X2, Y2, Z2
    qint16 FieldSignalsMagnitude = 0;
    qint16 Contrast = 0;
    qint16 Brightness = 0;
    qint16 AnalogOutputsSwing = 0;
    qint16 AnalogOutputsMode = 0;
    qint16 PowerOnMode = 0;
    qint16 ChannelsProcessing = 2;  // 0 CH 1-2, 1 CH 1-4, 2 CH 1-8
    qint16 SystemMode = 0;          // 0 Normal, 1..9 test modes
    qint16 TouchScreenMode = 0;
    qint16 AudibleKeyClick = 0;
    SystemInformation Information;   // read-only, see SystemInformation

    friend bool operator==(const GenericSettingsRecord&, const GenericSettingsRecord&) = default;
};

} // namespace zl604
