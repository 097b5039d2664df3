#include "core/configstore.h"
