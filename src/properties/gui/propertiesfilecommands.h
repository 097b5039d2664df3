#pragma once
// The File menu commands of the properties window: Open and Save As of a
// properties file, with their dialogs and messages. The window runs
// ApplyProperties/RefreshProperties itself when openPropertiesFile reports a
// change.

#include "core/gui/prompter.h"
#include "properties/displayproperties.h"

#include <QString>

class QWidget;

namespace zl604 {

// Asks for a file and reads it into `model`. True when the model was replaced;
// `lastFile` then holds the opened name (the default of the next Open and Save As).
// A missing or invalid file is reported and leaves `model` as it was.
bool openPropertiesFile(Prompter& prompter, QWidget* parent, DisplayProperties& model, QString& lastFile);

// Asks for a name, checks it, asks before overwriting and writes `model`. True
// when the file was written; `lastFile` then holds its name.
bool savePropertiesFileAs(Prompter& prompter, QWidget* parent, DisplayProperties& model, QString& lastFile);

// Title of the messages: the properties window's caption.
[[nodiscard]] QString propertiesWindowCaption();

} // namespace zl604
