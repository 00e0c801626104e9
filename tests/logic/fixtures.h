// Test helper: the text fixtures of tests/logic/data, built into the test programs.
#pragma once

namespace segcode::fixtures {

// data/wide_font_art.txt: every character of every wide font, drawn as decode --art draws it.
extern const char* const kWideFontArt;
// data/kernel_map_seg14.hex: the kernel's default fourteen-segment map as hex bytes.
extern const char* const kKernelSeg14Map;
// Real wide fonts as their drivers' tables have them, each a pasted C table whose comment says
// its wiring and characters: data/backpack_font14.txt, plain_five_font14.txt, lcd_font16.txt and
// narrow_digits16.txt.
extern const char* const kBackpackFont14;
extern const char* const kPlainFiveFont14;
extern const char* const kLcdFont16;
extern const char* const kNarrowDigits16;

}  // namespace segcode::fixtures
