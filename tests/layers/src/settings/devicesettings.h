#include "settings/devicesettings.h"
#include "settings/gui/settingswindow.h"
