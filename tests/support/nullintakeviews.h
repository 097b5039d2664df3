#pragma once
// A receiver of the intake's hand-offs that ignores them all; tests override
// only the hand-offs they look at.

#include "processing/intakeclient.h"

namespace zl604::testing {

using NullIntakeViews = ::zl604::NullIntakeViews;

} // namespace zl604::testing
