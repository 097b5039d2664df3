#pragma once
// The warning before a capture writes a file that could not be read back: its
// angles carry the decimal comma of the user's locale and "," delimits the
// columns as well, so "1,5,2" may be two values or three.

#include "processing/capturefile.h"

#include <QLocale>
#include <QString>

namespace zl604 {

// True when the capture writes fractional numbers (Angular Data or Vector
// Angle) with a decimal comma and delimits its columns with ",". Integer
// columns alone are never ambiguous.
[[nodiscard]] bool captureNumbersAmbiguous(const CaptureSettings& settings, const QLocale& locale);

// The question asked before such a capture starts (Yes/No, No the default).
[[nodiscard]] QString captureAmbiguousNumbersQuestion();

// The same as a refusal, where nobody can be asked (a capture from the command line).
[[nodiscard]] QString captureAmbiguousNumbersRefusal();

// The capture-page item the user changes to avoid it.
[[nodiscard]] QString captureDelimiterCaption();

} // namespace zl604
