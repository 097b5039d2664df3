// A firmware upload driven to its end by answers taken from the input: per
// frame a control byte chooses the right answer, a refusal, raw bytes of any
// length, or a failed read; a write fails on 0xFF. The upload must end within
// its frames, and succeed exactly when every answer was right.
#include "fuzzsupport.h"

#include "core/tickclock.h"
#include "firmware/uploadprotocol.h"
#include "link/zl604comm.h"

using namespace zl604;
using namespace zl604::fuzz;

namespace {

class AnswerSource {
public:
    AnswerSource(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    // 0 once the input is used up, so every run comes to an end with right answers.
    std::uint8_t next() { return m_at < m_size ? m_data[m_at++] : 0; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// The System's side of the link as far as an upload uses it.
class ScriptedComm final : public KvxZL604Comm {
public:
    explicit ScriptedComm(AnswerSource& source) : m_source(source) {}

    // A refused start or write, a failed read or an answer other than the right one.
    bool faultGiven = false;

    long UploadStart(long) override { return fault(m_source.next() == 0xFF) ? 7 : 0; }
    long RawWrite(QByteArray& buffer, long) override
    {
        if (fault(m_source.next() == 0xFF))
            return 8;
        m_frame = buffer;
        return 0;
    }
    long RawRead(QByteArray& buffer, int length, long) override
    {
        const int echo = static_cast<int>(m_frame.size()) - 2;
        const std::uint8_t control = m_source.next();
        switch (control % 4) {
        case 0:
            buffer = frameAnswer(m_frame, echo, 0, length);
            break;
        case 1:
            buffer = frameAnswer(m_frame, echo, m_source.next(), length);
            break;
        case 2: {
            const int n = m_source.next();
            buffer.clear();
            for (int i = 0; i < n; ++i)
                buffer.append(static_cast<char>(m_source.next()));
            break;
        }
        default:
            fault(true);
            return 9;
        }
        fault(!(buffer.size() > echo && buffer.left(echo) == m_frame.left(echo) && buffer[echo] == 0));
        return 0;
    }

    QString GetDevices() override { return {}; }
    long Connect(const QString&) override { return 0; }
    long Disconnect() override { return 0; }
    bool Connected() const override { return true; }
    std::vector<MeasurementRecord> GetPackets() override { return {}; }
    long TimeStampInconsistencies() const override { return 0; }
    void setTimeStampInconsistencies(long) override {}
    long PacketNumberInconsistencies() const override { return 0; }
    void setPacketNumberInconsistencies(long) override {}
    qint64 DroppedRecords() const override { return 0; }
    void SettingsRead() override {}
    void SettingsChannelWrite(long, const ChannelSettingsRecord&) override {}
    void SettingsGenericWrite(const GenericSettingsRecord&) override {}
    void SettingsLoadFromMemory(long&) override {}
    void SettingsSaveToMemory(long&) override {}
    void AutoTuneStart(long&, long&) override {}

private:
    bool fault(bool given)
    {
        faultGiven = faultGiven || given;
        return given;
    }

    AnswerSource& m_source;
    QByteArray m_frame;
};

// A small checked firmware of each kind: three records, or three blocks of
// which the middle one is blank (and so not sent).
FirmwareCheck checkedFirmware(FirmwareKind kind)
{
    FirmwareCheck check;
    for (int i = 0; i < 3; ++i) {
        QByteArray bytes(i == 2 ? 7 : 32, static_cast<char>(0x11 * (i + 1)));
        check.records.push_back({static_cast<quint32>(32 * i), bytes, 100 * (i + 1)});
    }
    if (isImageKind(kind)) {
        check.image = QByteArray(3 * kImageBlockSize, kFillByte);
        check.image[0] = 0x12;
        check.image[2 * kImageBlockSize + 5] = 0x34;
    }
    return check;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto kind = static_cast<FirmwareKind>(data[0] % 4);
    AnswerSource source(data + 1, size - 1);
    ScriptedComm comm(source);
    ManualClock clock;
    FirmwareUpload upload(comm, clock, kind, checkedFirmware(kind), 300);

    for (int step = 0; step < 100 && !upload.finished(); ++step) {
        clock.advance(FirmwareUpload::kSettleMs);
        (void)upload.advance();
    }
    check(upload.finished(), "the upload did not come to an end");
    check(!upload.message().isEmpty(), "an upload ended without a message");
    check(upload.succeeded() == !comm.faultGiven, "the outcome does not follow the answers");
    return 0;
}
