// Picture-menu decoding must refuse truncated data cleanly and never read outside it; whatever
// decodes must encode to an image that decodes to the same menu and encodes to itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "gamedata/picture_menu.h"

namespace {

bool SameMenu(const kex::Menu& a, const kex::Menu& b) {
  if (a.header != b.header || a.entries.size() != b.entries.size()) return false;
  for (std::size_t i = 0; i < a.entries.size(); ++i) {
    if (a.entries[i].name() != b.entries[i].name()) return false;
    if (a.entries[i].trailer != b.entries[i].trailer) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the menu, so that both entry counts are exercised.
  const auto& file = kex::kMenuFiles[data[0] % kex::kMenuCountries];
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  kex::Menu menu;
  try {
    menu = kex::DecodeMenu(bytes, file.entries);
  } catch (const kex::KexError&) {
    return 0;
  }
  std::string image = kex::EncodeMenu(menu);
  kex::Menu again = kex::DecodeMenu(image, file.entries);
  if (!SameMenu(menu, again) || kex::EncodeMenu(again) != image) std::abort();
  if (image.size() > bytes.size()) std::abort();  // a name only ever gets shorter on reading
  return 0;
}
