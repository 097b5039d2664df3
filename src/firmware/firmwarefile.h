#pragma once
// The firmware files of the System's four processors and their complete check
// before an upload: every Intel-HEX record, the end-of-file record, the extent
// of the FPGA bitstream, and the conversion into what the upload sends (the
// data records of the DSP and FPGA, the 64-byte block image of the display
// board and the preamplifier). Results are values; the window shows them.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zl604 {

enum class FirmwareKind { Dsp = 0, Fpga = 1, DisplayBoard = 2, Preamplifier = 3 };

inline constexpr quint32 kFpgaBitstreamExtent = 212392;   // 0x33DA8 bytes
inline constexpr quint32 kImageLimit = 0x1C000;            // display board and preamplifier
inline constexpr int kImageBlockSize = 64;
inline constexpr char kFillByte = static_cast<char>(0xFF);
// Largest data record the DSP and FPGA data frames can carry.
inline constexpr int kMaxFrameRecordBytes = 32;

// The kind by the file name's last four characters, whatever their case.
[[nodiscard]] std::optional<FirmwareKind> firmwareKindOf(const QString& fileName);
// "DSP Code File", "FPGA Bitstream File", "Display Board Code File", "Preamplifier Code File".
[[nodiscard]] QString firmwareFileName(FirmwareKind kind);
// True for the kinds sent as a block image (display board, preamplifier).
[[nodiscard]] bool isImageKind(FirmwareKind kind);

// Codes of the record check.
enum class CheckCode : int {
    Passed = 0,
    NoColon = 1,
    SecondEof = 2,
    UnknownType = 3,
    Checksum = 4,
    Malformed = 5,         // not a readable record (short, wrong length, not a hex digit)
    AddressOrder = 6,      // image data below an address already filled
    RecordTooLong = 7,     // DSP/FPGA data record with more than 32 bytes
    NoEof = 20,
    FpgaExtent = 30,
};

struct DataRecord {
    quint32 address = 0;        // absolute: upper address bits + load address
    QByteArray data;
    qint64 endPosition = 0;     // read position in the file after the record's line
};

struct FirmwareCheck {
    CheckCode code = CheckCode::Passed;
    int line = 0;                      // affected line (1 = first)
    QString message;                   // empty when passed
    std::vector<DataRecord> records;   // data records in file order, as far as read
    QByteArray image;                  // block image (image kinds), padded to whole blocks
    quint32 lastEnd = 0;               // end address of the last data record

    [[nodiscard]] bool passed() const { return code == CheckCode::Passed; }
};

// Progress of a check: whole percent of the file read after each line, and the
// address shown: each data record's absolute address and, for the image kinds,
// the next image address whenever a block is full.
struct CheckObserver {
    std::function<void(int percent)> progress;
    std::function<void(quint32 address)> address;
};

// Checks the whole content of a firmware file of the given kind.
[[nodiscard]] FirmwareCheck checkFirmware(FirmwareKind kind, const QByteArray& content,
                                          const CheckObserver& observer = {});

// The outcome of checking a file by name: 0 passed, 1 missing, 2 empty, else
// the record check's code times 256.
struct SourceValidation {
    int result = 0;
    bool informational = false;   // the message is an information, not a warning
    QString message;
    QByteArray content;           // the bytes that were checked
    FirmwareCheck check;
};

[[nodiscard]] SourceValidation validateSourceFile(FirmwareKind kind, const QString& path,
                                                  const CheckObserver& observer = {});

// The image as text: one line per block, the block address right-aligned in
// six hex digits, ": ", then the 64 bytes in two hex digits each.
[[nodiscard]] QByteArray imageDumpText(const QByteArray& image);
// The dump's file name: the firmware file's name with its last three characters replaced by "txt".
[[nodiscard]] QString imageDumpFileName(const QString& firmwarePath);

} // namespace zl604
