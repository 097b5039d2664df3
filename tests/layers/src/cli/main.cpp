#include "link/zl604comm.h"
#include "cli/commands.h"
#include "core/gui/prompter.h"
#include "views/gui/textview.h"
