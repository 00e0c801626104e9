// Test helper: the text fixtures of tests/logic/data, built into the test program.
#pragma once

namespace segcode::fixtures {

// data/wide_font_art.txt: every character of every wide font, drawn as decode --art draws it.
extern const char* const kWideFontArt;
// data/kernel_map_seg14.hex: the kernel's default fourteen-segment map as hex bytes.
extern const char* const kKernelSeg14Map;

}  // namespace segcode::fixtures
