// The setup file reader on any content. A file it accepts is written back and
// read again: the pages must come back the same. A value out of range must be
// reported with its place, and its item replaced by the fallback.
#include "fuzzsupport.h"

#include "settings/setupfile.h"

#include <QLocale>

using namespace zl604;
using namespace zl604::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QLocale locale;
    QByteArray input = bytesOf(data, size);
    InputDevice device(input);
    const SetupFileResult result = readSetupFile(device, kModelName, locale);
    check(result.ok() || !setupFileMessage(result, kFileName).isEmpty(), "a failure without a message");
    if (result.error == SetupFileError::InvalidValue)
        check(result.page >= 0 && result.page < kSettingsPageCount && !result.caption.isEmpty(),
              "an invalid value without its place");
    if (!result.ok())
        return 0;

    QByteArray second = written([&](QIODevice& out) {
        return writeSetupFile(out, result.pages, kModelName, kCreated, locale).ok();
    });
    InputDevice secondDevice(second);
    const SetupFileResult again = readSetupFile(secondDevice, kModelName, locale);
    checkAt(again.ok(), "the file written back does not read", second, again.line);
    check(again.pages == result.pages, "the file written back reads to other pages");
    return 0;
}
