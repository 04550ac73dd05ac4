/*
 * Builds the text of two demo settings files from fixed line lists. DemoEawIni assembles an
 * eaw.ini section by section, generating the [DISPLAY] HUD colour keys from kHudItems. DemoKc
 * returns a key-control file whose selections refer to that ini's keys. Both results come from
 * JoinLines, and neither function reads or writes a file.
 */
#include "demo/demo_settings.h"

#include <vector>

#include "base/text_lines.h"

namespace kex::demo {
namespace {

// The 30 HUD item names, in the order their HUDColour lines appear under [DISPLAY]; adding or
// removing one changes the count of 30 that the header promises.
const char* const kHudItems[] = {
    "Airspeed", "Altitude", "Heading",   "Climb",    "Throttle", "Fuel",     "Ammo",    "Gunsight",
    "Target",   "Range",    "Closure",   "Waypoint", "Radio",    "Messages", "Clock",   "GForce",
    "Flaps",    "Gear",     "Brakes",    "Boost",    "Rpm",      "Damage",   "Wingman", "Formation",
    "Compass",  "Horizon",  "Bombsight", "Rockets",  "Padlock",  "Labels"};

}  // namespace

std::string DemoEawIni() {
  std::vector<std::string> lines = {
      "[GRAPHICS]",
      "Width=1024",
      "Height=768",
      "Gamma=2",
      "Detail=3",
      "TextureQuality=2",
      "",
      "[SOUND]",
      "SOUNDQ=2",
      "SOUNDC=8",
      "SOUNDD=1",
      "SOUNDV=80",
      "ENGINEV=90",
      "EXTERNALV=80",
      "MUSICVOL=70",
      "SPEECHVOL=90",
      "REVERSEST=0",
      "SUBTITLES=On",
      "",
      "[NETOPTION]",
      "ConnectionType=TCPIP",
      "StartOnGround=0",
      "NoAI=0",
      "AllowRespawn=0",
      "TimeOfDay=1",
      "AI_PlaneUpdateRate=350",
      "PlayerPlaneUpdateRate=35",
      "ClockSyncRate=140",
      "MaxPlayers=8",
      "",
      "[EAW]",
      "ExtraSquads=2",
      "Difficulty=3",
      "Realism=1",
      "",
      "[DISPLAY]",
  };
  // Each item becomes one line, e.g. "Airspeed" gives "HUDColourAirspeed=65280". These lines land
  // after the [DISPLAY] header and before DisplayInfoSetting, so the order of these three steps
  // fixes the section's layout.
  for (const char* item : kHudItems) lines.push_back(std::string("HUDColour") + item + "=65280");
  lines.insert(lines.end(), {
                                "DisplayInfoSetting=15",
                                "",
                                "[REMAPKEYS]",
                                "Padlock=F4",
                                "PadlockNext=F5",
                                "ExternalView=F6",
                                "FlybyView=F7",
                                "TowerView=F8",
                                "MapView=M",
                                "TimeCompression=T",
                                "AutoPilot=A",
                                "WarpAhead=W",
                                "",
                            });
  return JoinLines(lines);
}

std::string DemoKc() {
  // Each line holds a two-digit selection number and its description, then TAB-separated codes;
  // selection 03 keeps an empty cell between codes 6 and 9.
  return JoinLines({
      "01 No padlock\t1\t2",
      "02 No external or flyby views\t3\t4",
      "03 No map and no warp\t6\t\t9",
      "04 Fixed white HUD\tC16777215",
      "05 No info boxes\tD0",
      "06 Low sound quality\tS10\tS21\tS30",
      "07 Full effect volumes\tS4100\tS5100\tS6100",
      "08 Music off, speech loud\tS70\tS8100",
      "09 Reverse stereo, no subtitles\tS91\tS0Off",
      "10 Full realism: no padlock, no views, red HUD, no info\t1\t2\t3\t4\tC255\tD0",
  });
}

}  // namespace kex::demo
