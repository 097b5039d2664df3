// zl604cli check-firmware: the uploader's check of a firmware file, the kind
// taken from the suffix, with the result code, the message and the size of
// what would be sent; --dump writes the block image as the uploader dumps it.

#include "cli/commandline.h"
#include "cli/commands.h"

#include "firmware/firmwarefile.h"

#include <QSaveFile>

namespace zl604::cli {

namespace {
// Names the command in its usage errors and in its parser syntax.
const QString kCommand = QStringLiteral("check-firmware");
} // namespace

int runCheckFirmware(const QStringList& arguments, CliIo& io)
{
    QCommandLineParser parser;
    const QCommandLineOption dump(QStringLiteral("dump"),
                                  QStringLiteral("Writes the block image dump (display board and preamplifier "
                                                 "files)."),
                                  QStringLiteral("FILE"));
    parser.addOption(dump);
    const CommandSyntax syntax{kCommand,
                               QStringLiteral("Checks a firmware file (.dsp, .fpg, .dis, .pre) as the firmware "
                                              "upload does."),
                               {QStringLiteral("FILE")}};
    if (const std::optional<int> done = parseCommandLine(parser, syntax, arguments, io))
        return *done;

    const QString fileName = commandFiles(parser).constFirst();
    // The kind comes from the file name's suffix alone. An unknown suffix counts as a wrong
    // command line, not as a refused input.
    const std::optional<FirmwareKind> kind = firmwareKindOf(fileName);
    if (!kind)
        return usageError(io, kCommand, QStringLiteral("'") + fileName +
                                            QStringLiteral("' is not a firmware file (.dsp, .fpg, .dis or .pre)"));
    // --dump is checked against the kind before the file is read, so a .dsp or .fpg file given
    // with --dump is never validated.
    if (parser.isSet(dump) && !isImageKind(*kind))
        return usageError(io, kCommand, QStringLiteral("--dump needs a display board (.dis) or preamplifier (.pre) "
                                                       "file"));

    const SourceValidation v = validateSourceFile(*kind, fileName);
    // The result code is printed even when it is nonzero; the message then goes to the error
    // stream and the command exits with 1.
    io.out << "Result: " << v.result << '\n';
    if (v.result != 0) {
        io.out.flush();
        return refuse(io, v.message);
    }
    // For display board and preamplifier files the size is that of the block image. For the other
    // kinds it is the sum of every record's data.
    qint64 size = v.check.image.size();
    if (!isImageKind(*kind)) {
        size = 0;
        for (const DataRecord& r : v.check.records)
            size += r.data.size();
    }
    io.out << "Image size: " << size << " bytes\n";
    io.out.flush();

    if (parser.isSet(dump)) {
        const QString dumpName = parser.value(dump);
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves no partial dump under that name.
        QSaveFile out(dumpName);
        if (!out.open(QIODevice::WriteOnly) || out.write(imageDumpText(v.check.image)) < 0 || !out.commit())
            return refuse(io, QStringLiteral("The image dump could not be written:\n") + dumpName +
                                  QStringLiteral("\n\n") + out.errorString());
    }
    return kExitOk;
}

} // namespace zl604::cli
