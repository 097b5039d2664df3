#pragma once
// The settings store of the simulated System: the settings in use (one record
// per Channel and the generic record with the boards' information), the ten
// user memories and the factory memory. Plain data, used by SimulatedSystem on
// its owner thread.

#include "link/settingsrecords.h"
#include "processing/measurementrecord.h"

#include <array>

namespace zl604 {

class SimulatedSettings {
public:
    static constexpr int kUserMemories = 10;   // memories 0..9
    static constexpr int kFactoryMemory = 10;  // the factory settings
    static constexpr int kMemoryCount = kUserMemories + 1;

    // Everything a memory holds.
    struct Snapshot {
        std::array<ChannelSettingsRecord, kChannelCount> channels{};
        GenericSettingsRecord generic;

        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    // Settings in use and every memory start as the factory settings.
    SimulatedSettings();

    [[nodiscard]] static ChannelSettingsRecord factoryChannel();
    // Without information: the boards report that, not the memories.
    [[nodiscard]] static GenericSettingsRecord factoryGeneric();
    [[nodiscard]] static SystemInformation defaultInformation();

    [[nodiscard]] static bool validChannel(long index) { return index >= 0 && index < kChannelCount; }
    [[nodiscard]] static bool validMemory(long slot) { return slot >= 0 && slot < kMemoryCount; }

    // The settings in use; the generic record carries the current information.
    [[nodiscard]] const ChannelSettingsRecord& channel(int index) const { return m_current.channels.at(index); }
    [[nodiscard]] GenericSettingsRecord generic() const;

    void writeChannel(int index, const ChannelSettingsRecord& record) { m_current.channels.at(index) = record; }
    // The information fields of `record` are ignored: they are not settings.
    void writeGeneric(const GenericSettingsRecord& record);

    // Recall and store; false for a slot outside 0..10.
    [[nodiscard]] bool load(long slot);
    [[nodiscard]] bool save(long slot);
    [[nodiscard]] const Snapshot& memory(int slot) const { return m_memories.at(slot); }

    void setInformation(const SystemInformation& information) { m_information = information; }
    [[nodiscard]] const SystemInformation& information() const { return m_information; }

private:
    Snapshot m_current;
    std::array<Snapshot, kMemoryCount> m_memories{};
    SystemInformation m_information;
};

} // namespace zl604
