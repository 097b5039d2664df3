/*
 * Holds the simulated System's settings: the constructor seeds the settings in use and all eleven
 * memory snapshots from the factory records, while the boards' information is kept apart.
 * generic() adds that information to a copy on the way out, and writeGeneric clears it on the way
 * in, so memories never hold it. load and save copy whole snapshots between the settings in use
 * and one memory, after validMemory checks the slot.
 */
#include "link/simulatedsettings.h"

namespace zl604 {

SimulatedSettings::SimulatedSettings() : m_information(defaultInformation())
{
    m_current.channels.fill(factoryChannel());
    m_current.generic = factoryGeneric();
    // Runs after m_current is filled, so every memory, the factory memory included, starts as the
    // factory settings rather than zeroed records.
    m_memories.fill(m_current);
}

ChannelSettingsRecord SimulatedSettings::factoryChannel()
{
    ChannelSettingsRecord r;
    r.PreamplifierGain = 31;
    r.OffsetCorrectionValue = {0, 0, 0};
    r.GainCorrectionValue = {1.0F, 1.0F, 1.0F};
    r.PhaseCorrectionValue = {620, 590, 550};
    r.OffsetCorrectionMode = 0;
    r.GainCorrectionMode = 0;
    r.PhaseCorrectionMode = 1;
    r.LowPassFilter = 0;
    r.SearchCoilPolarity = 0;
    return r;
}

GenericSettingsRecord SimulatedSettings::factoryGeneric()
{
    GenericSettingsRecord r;
    r.FieldSignalValue.fill(256);
    r.FieldSignalPolarity.fill(0);
    r.FieldSignalPhasing.fill(0);
    r.FieldSignalsMagnitude = 10;
    r.Contrast = 5;
    r.Brightness = 2;
    r.AnalogOutputsSwing = 5;
    r.AnalogOutputsMode = 0;
    r.PowerOnMode = 0;
    r.ChannelsProcessing = 2;
    r.SystemMode = 0;
    r.TouchScreenMode = 1;
    r.AudibleKeyClick = 1;
    return r;
}

SystemInformation SimulatedSettings::defaultInformation()
{
    SystemInformation info;
    info.SystemStatus = 0;
    info.SystemFieldFrequenciesID = 1;
    info.MainBoardDSPCodeRevision = QStringLiteral("2.10");
    info.MainBoardFPGARevision = QStringLiteral("1.05");
    info.MainBoardRevision = 12;
    info.MainBoardTemperature = 38;
    info.PreamplifierStatus = 0;
    info.PreamplifierType = QStringLiteral("ZL604-PA8");
    info.PreamplifierConfiguration = 0;
    info.PreamplifierCodeRevision = QStringLiteral("1.02");
    info.PreamplifierBoardRevision = 11;
    info.PreamplifierBoardTemperature = 33;
    info.PreamplifierSupplyVoltagePositive = 5.02F;
    info.PreamplifierSupplyVoltageNegative = -4.98F;
    info.DisplayBoardCodeRevision = QStringLiteral("1.20");
    info.DisplayBoardRevision = 10;
    return info;
}

GenericSettingsRecord SimulatedSettings::generic() const
{
    GenericSettingsRecord r = m_current.generic;
    // The stored generic record carries empty information, so the current board information is
    // added to each copy handed out.
    r.Information = m_information;
    return r;
}

void SimulatedSettings::writeGeneric(const GenericSettingsRecord& record)
{
    m_current.generic = record;
    // Clears any information the caller sent back, so a record echoed unchanged cannot store stale
    // board values.
    m_current.generic.Information = {};
}

bool SimulatedSettings::load(long slot)
{
    if (!validMemory(slot))
        return false;
    // Slot 10 is the factory memory: load(10) restores the factory settings; load(11) or load(-1)
    // returns false and leaves the settings in use untouched.
    m_current = m_memories.at(static_cast<std::size_t>(slot));
    return true;
}

bool SimulatedSettings::save(long slot)
{
    if (!validMemory(slot))
        return false;
    // validMemory accepts slot 10 here too, so save(10) replaces the factory memory.
    m_memories.at(static_cast<std::size_t>(slot)) = m_current;
    return true;
}

} // namespace zl604
