/*
 * Holds panel fields; Clear puts back each one's start-up value.
 */
#include "online/online_fields.h"

namespace kex {

void OnlineFields::Clear() {
  Text4 = "00000000";
  Text5 = "0000";
  Text8.clear();
  Command23_enabled = false;
}

}  // namespace kex
