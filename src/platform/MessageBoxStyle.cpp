/*
 * Turns a summed message-box style into what the dialog shows: the low four bits pick the buttons,
 * the next four the icon, and bits 8 to 11 the default button. It also turns CR LF and lone CR
 * into LF.
 */
#include "platform/MessageBoxStyle.h"

#include "platform/Platform.h"

namespace myu {

MsgBoxLayout msgBoxLayout(int style) {
  const MsgBoxButton ok{"OK", mb::kOk}, cancel{"キャンセル", mb::kCancel}, yes{"はい", mb::kYes},
      no{"いいえ", mb::kNo}, retry{"再試行", mb::kTryAgain}, cont{"続行", mb::kContinue};
  MsgBoxLayout out;
  // For example, style 36 (32 + 4) gives Yes and No with the question icon.
  switch (style & 0x0F) {
    case mb::kOkCancel:
      out.buttons = {ok, cancel};
      out.escapeAnswer = mb::kCancel;
      break;
    case mb::kYesNoCancel:
      out.buttons = {yes, no, cancel};
      out.escapeAnswer = mb::kCancel;
      break;
    case mb::kYesNo:
      out.buttons = {yes, no};
      out.escapeAnswer = mb::kNo;
      break;
    case mb::kCancelTryContinue:
      out.buttons = {cancel, retry, cont};
      out.escapeAnswer = mb::kCancel;
      break;
    default:  // 0 and any set the game never uses: a plain OK box
      out.buttons = {ok};
      out.escapeAnswer = mb::kOk;
      break;
  }
  const int defaultFlag = style & 0xF00;
  // The default moves only onto a button that exists; 0x200 on a two-button box keeps index 0.
  if (defaultFlag == 0x100 && out.buttons.size() >= 2) out.defaultIndex = 1;
  if (defaultFlag == 0x200 && out.buttons.size() >= 3) out.defaultIndex = 2;
  switch (style & 0xF0) {
    case mb::kCritical:
    case mb::kQuestion:
    case mb::kExclamation:
    case mb::kInformation:
      out.icon = style & 0xF0;
      break;
    default:
      out.icon = 0;
  }
  return out;
}

std::string normaliseLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      // Skipping the LF after a CR makes CR LF one break: "a\r\nb\rc" becomes "a\nb\nc".
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace myu
