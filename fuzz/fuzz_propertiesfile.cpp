// The properties file reader on any content. A file it accepts is written back
// and read again: the second file must read, and writing what it gave must
// produce the same bytes. A refused file must leave the model as it was.
#include "fuzzsupport.h"

#include "properties/propertiesfile.h"

using namespace zl604;
using namespace zl604::fuzz;

namespace {

QByteArray fileOf(const DisplayProperties& model)
{
    return written([&](QIODevice& device) {
        return writePropertiesFile(device, model, kProductName, kCreated).ok();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const DisplayProperties defaults = defaultDisplayProperties(QStringLiteral("/opt/zl604"));
    QByteArray input = bytesOf(data, size);
    InputDevice device(input);
    DisplayProperties model = defaults;
    const PropertiesFileResult result = readPropertiesFile(device, model);
    check(!propertiesFileMessage(result, kFileName).text.isEmpty() || result.ok(), "a failure without a message");
    if (!result.ok()) {
        check(model == defaults, "a refused file changed the model");
        return 0;
    }

    QByteArray second = fileOf(model);
    InputDevice secondDevice(second);
    DisplayProperties again = defaults;
    const PropertiesFileResult secondResult = readPropertiesFile(secondDevice, again);
    checkAt(secondResult.ok(), "the file written back does not read", second, secondResult.line);
    check(fileOf(again) == second, "the file written back reads to other values");
    return 0;
}
