#pragma once
// The UI's font, found on the system by name through fontconfig (no fixed path): the first of
// the names that resolves to a file covering accented Latin, Greek and Cyrillic.
#include <imgui.h>

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// Font names as fontconfig reads them ("DejaVu Sans:bold"), best first.
const std::vector<std::string>& uiFontNames();

// The file of the first name that fontconfig matches to a font covering every letter of
// `mustCover` (UTF-8); nothing when none does.
std::optional<std::string> findFontFile(const std::vector<std::string>& names, const std::string& mustCover);

// Letters a UI font must have: a sample of accented Latin, Greek and Cyrillic.
const std::string& uiFontSampleLetters();

// The code points the UI font atlas holds, as ImGui's zero-ended list of [first, last] ranges:
// Latin with its supplements and extensions, Greek and Cyrillic.
const unsigned short* uiGlyphRanges();

// Adds the UI font to `atlas` at its drawing size; false (ImGui's own ASCII font stays) when the
// system has none.
bool addUiFont(ImFontAtlas& atlas);

}  // namespace desktop
