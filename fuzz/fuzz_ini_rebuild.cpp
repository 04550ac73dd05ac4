// The eaw.ini rebuild on an arbitrary master and key-control row: the first bytes choose the
// panel's values, the rest is split into master lines and, after a NUL, TAB-separated codes.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text_lines.h"
#include "settings/ini_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  kex::IniSettings settings;
  settings.resolution = data[0] % 8 < 7 ? std::optional<int>(data[0] % 8) : std::nullopt;
  settings.sync_rate = data[1] % 4 < 3 ? std::optional<int>(data[1] % 4) : std::nullopt;
  settings.extra_squads = data[2] % 7 < 6 ? std::optional<int>(data[2] % 7) : std::nullopt;
  settings.night = data[0] & 0x80;
  std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
  auto split = rest.find('\0');
  kex::IniKeyControls kc;
  kc.apply = data[1] & 0x80;
  kc.selection_caption = (data[2] & 0x80) ? "#1" : "";
  if (split != std::string_view::npos) {
    std::string_view codes = rest.substr(split + 1);
    std::size_t start = 0;
    while (start <= codes.size()) {
      auto tab = codes.find('\t', start);
      if (tab == std::string_view::npos) tab = codes.size();
      kc.row.emplace_back(codes.substr(start, tab - start));
      start = tab + 1;
    }
    rest = rest.substr(0, split);
  }
  kex::RebuildIni(kex::SplitLines(rest), settings, kc);
  return 0;
}
