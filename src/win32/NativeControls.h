// The native child windows of a form's controls: which kinds the view draws itself, which hold
// other controls, and the small work on their texts and places that the form window does.
#pragma once

#include <windows.h>

#include <string>

#include "platform/Form.h"

namespace myu::win32 {

// Kinds drawn by the view (owner-drawn statics).
bool isDrawnKind(Kind kind);
bool isContainerKind(Kind kind);

std::wstring windowText(HWND hwnd);

// LF (and a lone CR) as CR LF, the line break an edit control shows; and back.
std::wstring toCrLf(const std::string& text);
std::string fromCrLf(const std::wstring& text);

// A window's rectangle in its parent's client coordinates.
RECT rectIn(HWND hwnd, HWND parent);
bool intersects(const RECT& a, const RECT& b);

}  // namespace myu::win32
