// TEMPORARY stand-in, replaced by the properties file module: does nothing.
#include "properties/gui/propertiesfilecommands.h"

namespace zl604 {

bool openPropertiesFile(Prompter&, QWidget*, DisplayProperties&, QString&)
{
    return false;
}

bool savePropertiesFileAs(Prompter&, QWidget*, DisplayProperties&, QString&)
{
    return false;
}

} // namespace zl604
