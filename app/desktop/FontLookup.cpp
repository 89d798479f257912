#include "FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <memory>

namespace desktop {

namespace {

// The code points of a UTF-8 text; a broken sequence is skipped a byte at a time.
std::vector<uint32_t> codePoints(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    FcChar32 c = 0;
    const int length = FcUtf8ToUcs4(reinterpret_cast<const FcChar8*>(text.data() + i), &c, static_cast<int>(text.size() - i));
    if (length <= 0) {
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(length);
  }
  return out;
}

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

}  // namespace

const std::vector<std::string>& uiFontNames() {
  static const std::vector<std::string> names = {"DejaVu Sans:bold", "DejaVu Sans", "sans-serif:bold", "sans-serif"};
  return names;
}

const std::string& uiFontSampleLetters() {
  static const std::string letters = "AaÉéÖöÇçŁłŒœΑΩαωЖжЯяЁё";
  return letters;
}

namespace {

std::optional<std::string> matchFontFile(const std::vector<std::string>& names, const std::string& mustCover) {
  const std::vector<uint32_t> letters = codePoints(mustCover);
  for (const std::string& name : names) {
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())));
    if (!pattern) continue;
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || result != FcResultMatch) continue;
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) continue;
    if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &charset) != FcResultMatch || !charset) continue;
    bool covers = true;
    for (uint32_t c : letters) covers = covers && FcCharSetHasChar(charset, c);
    if (covers) return std::string(reinterpret_cast<const char*>(file));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> findFontFile(const std::vector<std::string>& names, const std::string& mustCover) {
  if (!FcInit()) return std::nullopt;
  std::optional<std::string> file = matchFontFile(names, mustCover);
  // The font is looked up once a window; the library's configuration and caches are not needed
  // after, and are handed back rather than kept for the life of the process.
  FcFini();
  return file;
}

bool addUiFont(ImFontAtlas& atlas) {
  const std::optional<std::string> file = findFontFile(uiFontNames(), uiFontSampleLetters());
  return file && atlas.AddFontFromFileTTF(file->c_str(), 32.0f, nullptr, uiGlyphRanges()) != nullptr;
}

const unsigned short* uiGlyphRanges() {
  static const unsigned short ranges[] = {
      0x0020, 0x024F,  // Basic Latin, Latin-1 Supplement, Latin Extended-A and -B
      0x0370, 0x03FF,  // Greek
      0x0400, 0x052F,  // Cyrillic and its supplement
      0x1E00, 0x1EFF,  // Latin Extended Additional
      0x2010, 0x205E,  // punctuation: dashes, quotes, ellipsis
      0x20AC, 0x20AC,  // euro sign
      0,
  };
  return ranges;
}

}  // namespace desktop
