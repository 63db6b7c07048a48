// What the owner is told when starting with the desktop cannot be switched, on every system.
#pragma once

#include <string>

namespace myu {

// "ログイン時に起動する設定を書き込め（消せ）ませんでした。" and the reason on the next line:
// `switchingOn` says whether the entry was being written or removed.
std::string autostartFailure(bool switchingOn, const std::string& reason);

}  // namespace myu
