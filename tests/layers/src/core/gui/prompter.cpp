#include "core/gui/prompter.h"
#include "core/numberforms.h"
#include "settings/devicesettings.h"
