#include "settings/devicesettings.h"
#include "views/gui/textview.h"
#include "core/gui/prompter.h"
