#include "processing/measurementrecord.h"
#include "link/gui/linkview.h"
#include "app/mainwindow.h"
#include "core/numberforms.h"
