#pragma once
// The online fields of the Magic Number panel that "Reset All" puts back.
#include <string>

namespace kex {

struct OnlineFields {
  std::string Text4 = "00000000";
  std::string Text5 = "0000";
  std::string Text8;  // the code box; its value is kept in the record's world line
  bool Command23_enabled = false;
};

}  // namespace kex
