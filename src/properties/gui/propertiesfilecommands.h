#pragma once
// TEMPORARY stand-in for the properties-file commands of the properties
// window (File Open, Save As). The real ones come with the properties file
// module; until then both commands report "nothing happened".

#include "core/gui/prompter.h"
#include "properties/displayproperties.h"

#include <QString>

class QWidget;

namespace zl604 {

// Asks for a properties file and reads it into `model`; true when the model changed.
bool openPropertiesFile(Prompter& prompter, QWidget* parent, DisplayProperties& model, QString& lastFile);
// Asks for a file name and writes `model` to it; true when the file was written.
bool savePropertiesFileAs(Prompter& prompter, QWidget* parent, DisplayProperties& model, QString& lastFile);

} // namespace zl604
