#pragma once
// The names the program gives itself before its first window: the settings
// application name under which the per-user store keeps its values.

namespace zl604 {

// No application display name is set: the window system would append it to
// every caption that does not already end with it (" — ZL604Tools"), and the
// captions are to read exactly as the windows set them.
void setApplicationNames();

} // namespace zl604
