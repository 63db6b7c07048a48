// The windows of their own that some forms get on Win32 (the others get a plain FormWindow).
#pragma once

namespace myu::win32 {

class WindowHost32;

void registerViews(WindowHost32& host);

}  // namespace myu::win32
