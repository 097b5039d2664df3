#include "link/recordgenerator.h"

#include "link/inconsistencycounter.h"

#include <cmath>
#include <numbers>
#include <numeric>
#include <random>

namespace zl604 {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Noise levels of a quiet sensor (one standard deviation).
constexpr double kAngleNoiseDeg = 0.005;
constexpr double kLengthNoise = 30.0;
constexpr double kPhaseNoiseRad = 0.001;

[[nodiscard]] float wrapDegrees(double degrees)
{
    double v = std::fmod(degrees, 360.0);
    if (v < 0.0)
        v += 360.0;
    auto f = static_cast<float>(v);
    // A value a hair below 360 rounds up to 360.0f, which is outside the range.
    return f >= 360.0f ? 0.0f : f;
}

[[nodiscard]] float wrapRadians(double radians)
{
    double v = std::remainder(radians, kTwoPi);   // [-pi, pi]
    if (v <= -std::numbers::pi)
        v += kTwoPi;
    return static_cast<float>(v);
}

[[nodiscard]] qint32 wrapTimeStamp(qint64 timeUs)
{
    qint64 v = timeUs % kTimeStampWrap;
    if (v < 0)
        v += kTimeStampWrap;
    return static_cast<qint32>(v);
}

struct Levels {
    float angle;
    qint32 length;
    float phase;
};

constexpr Levels kMin{RecordGenerator::kTestAngleMin, RecordGenerator::kTestLengthMin,
                      RecordGenerator::kTestPhaseMin};
constexpr Levels kMid{RecordGenerator::kTestAngleMid, RecordGenerator::kTestLengthMid,
                      RecordGenerator::kTestPhaseMid};
constexpr Levels kMax{RecordGenerator::kTestAngleMax, RecordGenerator::kTestLengthMax,
                      RecordGenerator::kTestPhaseMax};

[[nodiscard]] Levels interpolate(double f)
{
    return Levels{
        static_cast<float>(kMin.angle + f * (kMax.angle - kMin.angle)),
        static_cast<qint32>(std::lround(kMin.length + f * (kMax.length - kMin.length))),
        static_cast<float>(kMin.phase + f * (static_cast<double>(kMax.phase) - kMin.phase)),
    };
}

} // namespace

qint64 RecordGenerator::rectanglePeriod(int number)
{
    switch (number) {
    case 1: return 32;
    case 2: return 256;
    default: return 2048;
    }
}

qint64 RecordGenerator::rampPeriod(int number)
{
    switch (number) {
    case 1: return 64;
    case 2: return 512;
    default: return 4096;
    }
}

int RecordGenerator::channelCountFor(int channelsProcessing)
{
    switch (channelsProcessing) {
    case 0: return 2;
    case 1: return 4;
    default: return kChannelCount;
    }
}

RecordGenerator::RecordGenerator()
{
    restart(0, 1);
}

void RecordGenerator::setRate(double instantsPerSecond)
{
    if (std::isfinite(instantsPerSecond) && instantsPerSecond > 0.0)
        m_rate.store(instantsPerSecond);
}

void RecordGenerator::restart(quint64 firstInstant, quint32 seed)
{
    m_activeRate = m_rate.load();
    m_instant = firstInstant;
    m_packetNumber = static_cast<quint32>(firstInstant);
    m_baseInstant = 0;
    m_baseTimeUs = 0.0;
    m_slowValid = false;

    std::mt19937 rng(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    for (double& v : m_normals)
        v = normal(rng);
    // Exactly mean 0 and standard deviation 1, so every seed has the same noise level.
    const double mean = std::accumulate(m_normals.begin(), m_normals.end(), 0.0) / kNormalCount;
    double squares = 0.0;
    for (double& v : m_normals) {
        v -= mean;
        squares += v * v;
    }
    const double deviation = std::sqrt(squares / kNormalCount);
    for (double& v : m_normals)
        v /= deviation;
    m_pick = (static_cast<quint64>(seed) << 32) ^ 0x9E3779B97F4A7C15ULL;
}

double RecordGenerator::timeUsOf(quint64 instant) const
{
    const double sinceBase = static_cast<double>(instant - m_baseInstant) * 1e6 / m_activeRate;
    return m_baseTimeUs + sinceBase;
}

bool RecordGenerator::takeSystemErrorInstant()
{
    int left = m_systemErrorInstants.load();
    while (left > 0) {
        if (m_systemErrorInstants.compare_exchange_weak(left, left - 1))
            return true;
    }
    return false;
}

double RecordGenerator::noise(double sigma)
{
    // xorshift64*: the top bits pick a value.
    m_pick ^= m_pick >> 12;
    m_pick ^= m_pick << 25;
    m_pick ^= m_pick >> 27;
    const quint64 bits = m_pick * 0x2545F4914F6CDD1DULL;
    return sigma * m_normals[static_cast<std::size_t>(bits >> 52) & (kNormalCount - 1)];
}

void RecordGenerator::generate(int instants, std::vector<MeasurementRecord>& out)
{
    for (int n = 0; n < instants; ++n) {
        if (const double rate = m_rate.load(); rate != m_activeRate) {
            // The new period applies from the last instant on, so the step to
            // this instant is already one of the new rate.
            const quint64 pivot = m_instant > 0 ? m_instant - 1 : 0;
            m_baseTimeUs = timeUsOf(pivot);
            m_baseInstant = pivot;
            m_activeRate = rate;
        }
        // Faults are looked at before they are taken: an exchange per instant
        // would cost more than the instant's records.
        if (m_packetSkip.load(std::memory_order_relaxed) != 0)
            m_packetNumber += static_cast<quint32>(m_packetSkip.exchange(0));
        if (m_jumpBack.load(std::memory_order_relaxed) && m_jumpBack.exchange(false))
            m_baseTimeUs -= static_cast<double>(kTimeStampJumpBackUs);

        const auto timeUs = static_cast<qint64>(std::floor(timeUsOf(m_instant)));
        const qint16 systemError = takeSystemErrorInstant() ? 1 : 0;
        const int modeCode = m_systemMode.load();
        const Mode mode = modeCode >= 1 && modeCode <= 9 ? static_cast<Mode>(modeCode) : Mode::Normal;
        const int channels = channelCountFor(m_channelsProcessing.load());

        if (mode == Mode::Normal)
            updateSlowState(timeUs);
        for (int c = 0; c < channels; ++c) {
            MeasurementRecord record;
            record.Channel = static_cast<qint16>(c);
            record.SystemError = systemError;
            if (mode == Mode::Normal)
                fillMeasurement(record, c);
            else
                fillTestPattern(record, mode, m_instant);
            record.PacketNumber = static_cast<qint32>(m_packetNumber);
            record.TimeStamp = wrapTimeStamp(timeUs);
            out.push_back(record);
        }
        for (int bad = m_badChannels.load(std::memory_order_relaxed) != 0 ? m_badChannels.exchange(0) : 0; bad > 0;
             --bad) {
            MeasurementRecord record = out.back();
            record.Channel = kBadChannel;
            out.push_back(record);
        }

        ++m_instant;
        ++m_packetNumber;
    }
}

void RecordGenerator::updateSlowState(qint64 timeUs)
{
    // A clock stepped back starts the state afresh as well.
    if (m_slowValid && timeUs >= m_slowTimeUs && timeUs - m_slowTimeUs < kSlowStepUs)
        return;
    m_slowValid = true;
    m_slowTimeUs = timeUs;
    const double seconds = static_cast<double>(timeUs) * 1e-6;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        SlowState& slow = m_slow[static_cast<std::size_t>(channel)];
        const double c = channel;
        // Angular Data: the sensor turns slowly (a few degrees per minute, a
        // different pace per Channel) and tilts by a fraction of a degree around
        // the vertical reference of 180 degrees.
        const double turnDegPerMin = 2.0 + 0.25 * c;
        slow.angleA = wrapDegrees(15.0 + 30.0 * c + turnDegPerMin * seconds / 60.0);
        slow.angleB = 180.0 + 0.4 * std::sin(kTwoPi * seconds / (90.0 + 7.0 * c) + c);
        for (int a = 0; a < 3; ++a) {
            // Vector Length: a level per Channel and axis between 150 000 and
            // 250 000, breathing slowly by a few hundred units.
            const double level = 150000.0 + 10000.0 * c + 15000.0 * a;
            slow.length[static_cast<std::size_t>(a)] =
                level + 400.0 * std::sin(kTwoPi * seconds / (120.0 + 11.0 * c + 17.0 * a) + a);
            // Vector Angle: a fixed phase per Channel and axis with a slight wander.
            const double phase = -2.6 + 0.55 * c + 1.7 * a;
            const double wander = 0.02 * std::sin(kTwoPi * seconds / (75.0 + 5.0 * c) + a);
            slow.phase[static_cast<std::size_t>(a)] = wrapRadians(phase + wander);
        }
    }
}

void RecordGenerator::fillMeasurement(MeasurementRecord& record, int channel)
{
    const SlowState& slow = m_slow[static_cast<std::size_t>(channel)];
    // The noise moves a value by far less than a turn, so one step wraps it.
    double a = slow.angleA + noise(kAngleNoiseDeg);
    a = a >= 360.0 ? a - 360.0 : a < 0.0 ? a + 360.0 : a;
    const auto angleA = static_cast<float>(a);
    // A value a hair below 360 rounds up to 360.0f, which is outside the range.
    record.AngularDataA = angleA >= 360.0f ? 0.0f : angleA;
    record.AngularDataB = static_cast<float>(slow.angleB + noise(kAngleNoiseDeg));

    // The lengths lie far above zero: adding a half and cutting rounds them.
    record.VectorLengthX = static_cast<qint32>(slow.length[0] + noise(kLengthNoise) + 0.5);
    record.VectorLengthY = static_cast<qint32>(slow.length[1] + noise(kLengthNoise) + 0.5);
    record.VectorLengthZ = static_cast<qint32>(slow.length[2] + noise(kLengthNoise) + 0.5);

    const auto phase = [this](double base) {
        const double v = base + noise(kPhaseNoiseRad);
        return static_cast<float>(v > std::numbers::pi ? v - kTwoPi : v <= -std::numbers::pi ? v + kTwoPi : v);
    };
    record.VectorAngleX = phase(slow.phase[0]);
    record.VectorAngleY = phase(slow.phase[1]);
    record.VectorAngleZ = phase(slow.phase[2]);
}

void RecordGenerator::fillTestPattern(MeasurementRecord& record, Mode mode, quint64 instant)
{
    // The test modes replace the measurement by a synthetic signal at the input
    // of the evaluation, identical on every Channel and every trace, noise-free.
    Levels levels = kMid;
    switch (mode) {
    case Mode::Min: levels = kMin; break;
    case Mode::Mid: levels = kMid; break;
    case Mode::Max: levels = kMax; break;
    case Mode::Rect1:
    case Mode::Rect2:
    case Mode::Rect3: {
        const auto period = static_cast<quint64>(rectanglePeriod(static_cast<int>(mode) - 3));
        levels = (instant % period) < period / 2 ? kMin : kMax;
        break;
    }
    case Mode::Ramp1:
    case Mode::Ramp2:
    case Mode::Ramp3: {
        const auto period = static_cast<quint64>(rampPeriod(static_cast<int>(mode) - 6));
        levels = interpolate(static_cast<double>(instant % period) / static_cast<double>(period - 1));
        break;
    }
    case Mode::Normal: break;
    }
    record.AngularDataA = levels.angle;
    record.AngularDataB = levels.angle;
    record.VectorLengthX = record.VectorLengthY = record.VectorLengthZ = levels.length;
    record.VectorAngleX = record.VectorAngleY = record.VectorAngleZ = levels.phase;
}

} // namespace zl604
