// Text is UTF-8 everywhere in the program and UTF-16 only at the calls of the Win32 API:
// these two turn one into the other. Bytes that are not UTF-8 become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace myu::win32 {

std::wstring wide(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace myu::win32
