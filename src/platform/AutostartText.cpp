/*
 * Builds the owner's message for a failure to switch starting at login.
 */
#include "platform/AutostartText.h"

namespace myu {

std::string autostartFailure(bool switchingOn, const std::string& reason) {
  // The verb follows switchingOn; the reason comes after a CRLF line break.
  return std::string("ログイン時に起動する設定を") + (switchingOn ? "書き込め" : "消せ") +
         "ませんでした。\r\n" + reason;
}

}  // namespace myu
