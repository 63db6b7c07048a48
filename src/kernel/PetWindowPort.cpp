/*
 * Finds the pet window's centre in twips from its Me control; position (0, 0) counts as no place
 * yet.
 */
#include "kernel/PetWindowPort.h"

#include "platform/Form.h"

namespace myu {

std::optional<std::pair<int, int>> PetWindowPort::placeMiddle() {
  const Form* pet = window();
  if (pet == nullptr) return std::nullopt;
  const Control& me = pet->me();
  if (me.left == 0 && me.top == 0) return std::nullopt;
  return std::pair{me.left + me.width / 2, me.top + me.height / 2};
}

}  // namespace myu
