#pragma once
// The commands of zl604cli. Each takes the whole argument list (program,
// command, options) and returns the exit code.

#include "cli/cliio.h"

#include <QStringList>

namespace zl604::cli {

// Everything: --help, --version, dispatch to a command.
int run(const QStringList& arguments, CliIo& io);

int runCapture(const QStringList& arguments, CliIo& io);
int runNoise(const QStringList& arguments, CliIo& io);
int runDrift(const QStringList& arguments, CliIo& io);
int runCheckFirmware(const QStringList& arguments, CliIo& io);
int runValidate(const QStringList& arguments, CliIo& io);

} // namespace zl604::cli
