#include "core/configstore.h"
#include "views/gui/textview.h"
#include "link/zl604comm.h"
  #  include "core/gui/prompter.h" // indented
#include <QString>
