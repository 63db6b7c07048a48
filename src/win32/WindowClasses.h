// The window classes of the form windows: the form's own (its procedure hands every message to
// its FormWindow, and deletes it with the window), the frame's, and the subclass procedure that
// hands a control's own messages to its FormWindow first.
#pragma once

#include <windows.h>

namespace myu::win32 {

// Posted to a released form window: it is destroyed once none of its handlers runs any more.
inline constexpr UINT kDeleteMessage = WM_APP + 1;
inline constexpr UINT_PTR kSubclassId = 1;
inline constexpr const wchar_t* kFrameClass = L"MyurukaFrame";
inline constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// Registers the form's and the frame's class, once.
void registerClasses();
// The subclass procedure of every control's window (its reference data: the FormWindow).
LRESULT CALLBACK controlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                             DWORD_PTR ref);

}  // namespace myu::win32
