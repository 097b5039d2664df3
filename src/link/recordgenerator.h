#pragma once
// The measuring side of the simulated System: turns sampling instants into
// measurement records. Each instant yields one record per processed Channel;
// all records of an instant share its packet number and time stamp.
//
// generate() belongs to one producing thread at a time. The configuration
// setters and the fault injections are thread-safe and take effect at the next
// instant that is generated.

#include "processing/measurementrecord.h"

#include <QtGlobal>

#include <array>
#include <atomic>
#include <vector>

namespace zl604 {

class RecordGenerator {
public:
    static constexpr double kDefaultRate = 500.0;   // instants per second
    static constexpr qint16 kBadChannel = 9;        // Channel of an injected malformed record
    static constexpr qint64 kTimeStampJumpBackUs = 100000;

    // Levels of the test modes of "System Mode". Angles are carried by the
    // instrument as 16-bit fractions of the full circle, lengths as 24-bit
    // magnitudes, so the maxima are one step below the full scale.
    static constexpr float kTestAngleMin = 0.0f;
    static constexpr float kTestAngleMid = 180.0f;
    static constexpr float kTestAngleMax = static_cast<float>(360.0 * 65535.0 / 65536.0);
    static constexpr qint32 kTestLengthMin = 0;
    static constexpr qint32 kTestLengthMid = 0x400000;
    static constexpr qint32 kTestLengthMax = 0x7FFFFF;
    static constexpr float kTestPhaseMin = static_cast<float>(-3.14159265358979323846);
    static constexpr float kTestPhaseMid = 0.0f;
    static constexpr float kTestPhaseMax = static_cast<float>(3.14159265358979323846 * 32767.0 / 32768.0);

    // System Mode codes.
    enum class Mode : int {
        Normal = 0, Min = 1, Mid = 2, Max = 3,
        Rect1 = 4, Rect2 = 5, Rect3 = 6, Ramp1 = 7, Ramp2 = 8, Ramp3 = 9,
    };
    // Length in instants of one full rectangle period (half low, half high) and
    // of one ramp from minimum to maximum, for pattern #1, #2, #3.
    [[nodiscard]] static qint64 rectanglePeriod(int number);
    [[nodiscard]] static qint64 rampPeriod(int number);

    // Processed Channels for a "Channels Processing" code: 0 -> 2, 1 -> 4, else 8.
    [[nodiscard]] static int channelCountFor(int channelsProcessing);

    RecordGenerator();

    // Starts a new stream at instant `firstInstant`: its packet number is the
    // instant index (low 32 bits) and its time stamp the instant's time in
    // microseconds; the noise sequence restarts from `seed`. Producer side.
    void restart(quint64 firstInstant, quint32 seed);
    // Appends the records of the next `instants` sampling instants. Producer side.
    void generate(int instants, std::vector<MeasurementRecord>& out);
    [[nodiscard]] quint64 nextInstant() const { return m_instant; }

    // Values <= 0 and non-finite values are ignored.
    void setRate(double instantsPerSecond);
    [[nodiscard]] double rate() const { return m_rate.load(); }
    void setChannelsProcessing(int code) { m_channelsProcessing.store(code); }
    [[nodiscard]] int channelsProcessing() const { return m_channelsProcessing.load(); }
    // Codes outside 0..9 behave as Normal.
    void setSystemMode(int mode) { m_systemMode.store(mode); }
    [[nodiscard]] int systemMode() const { return m_systemMode.load(); }

    // The packet number of the next instant jumps by `extra` beyond the usual +1.
    void injectPacketNumberSkip(int extra) { m_packetSkip.fetch_add(extra); }
    // The System's clock steps back by kTimeStampJumpBackUs before the next instant.
    void injectTimeStampJumpBack() { m_jumpBack.store(true); }
    // SystemError = 1 on every record of the next `instants` instants.
    void injectSystemError(int instants) { m_systemErrorInstants.store(instants > 0 ? instants : 0); }
    // One extra record with Channel = kBadChannel after the next instant's records.
    void injectBadChannel() { m_badChannels.fetch_add(1); }

private:
    // What moves slowly on a Channel (heading, tilt, length levels, phases),
    // without the noise; worked out again after every kSlowStepUs of signal
    // time, which keeps the sines out of the per-record work at high rates.
    struct SlowState {
        double angleA = 0.0;                 // degrees, in [0, 360)
        double angleB = 0.0;                 // degrees
        std::array<double, 3> length{};
        std::array<double, 3> phase{};       // radians, in (-pi, pi]
    };
    static constexpr qint64 kSlowStepUs = 1000;
    static constexpr std::size_t kNormalCount = 4096;  // a power of two

    [[nodiscard]] double timeUsOf(quint64 instant) const;   // exact, not rounded
    [[nodiscard]] bool takeSystemErrorInstant();
    void updateSlowState(qint64 timeUs);
    void fillMeasurement(MeasurementRecord& record, int channel);
    static void fillTestPattern(MeasurementRecord& record, Mode mode, quint64 instant);
    [[nodiscard]] double noise(double sigma);

    // Configuration and pending faults (any thread).
    std::atomic<double> m_rate{kDefaultRate};
    std::atomic<int> m_channelsProcessing{2};
    std::atomic<int> m_systemMode{0};
    std::atomic<int> m_packetSkip{0};
    std::atomic<bool> m_jumpBack{false};
    std::atomic<int> m_systemErrorInstants{0};
    std::atomic<int> m_badChannels{0};

    // Stream state (producer only). Time is kept as a base plus the instants
    // since the base, so a rate change bends the time axis instead of jumping it.
    // The base is exact (not rounded) so time stamps are floor(instant * period).
    quint64 m_instant = 0;
    quint32 m_packetNumber = 0;
    quint64 m_baseInstant = 0;
    double m_baseTimeUs = 0.0;
    double m_activeRate = kDefaultRate;
    std::array<SlowState, kChannelCount> m_slow{};
    qint64 m_slowTimeUs = 0;
    bool m_slowValid = false;
    // Gaussian noise: standard normal values drawn from the seed at restart,
    // picked by a xorshift generator (a normal distribution per value is what
    // used to cost most of a record).
    std::array<double, kNormalCount> m_normals{};
    quint64 m_pick = 1;
};

} // namespace zl604
