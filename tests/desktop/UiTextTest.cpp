// The UI's text: the font is found by name and has every letter the content's labels use, with
// accented Latin, Greek and Cyrillic; a label that does not fit its rectangle wraps onto two
// lines or shrinks, and never spills. Needs no window: ImGui runs on its own font atlas.
#ifdef TURFLINE_HAS_DESKTOP
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "desktop/FontLookup.h"
#include "desktop/UiPainter.h"
#include "game/GameRegistration.h"
#include "platform/ui/UiTestScene.h"

using namespace testing_support;

namespace {

// An ImGui frame on the UI font.
class UiFontFrame {
 public:
  UiFontFrame() {
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1000, 1000);
    io.DeltaTime = 1.0f / 60.0f;
    io.IniFilename = nullptr;
    found_ = desktop::addUiFont(*io.Fonts);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Asking for the pixels makes ImGui build the atlas, which normally falls to a renderer
    // backend. NewFrame needs a built atlas, so this has to come first; the pixels themselves go
    // unused.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();
  }
  // The frame is ended without being rendered, since the tests read the draw list directly.
  // Destroying the context also frees its atlas, so nothing obtained from font() or list() may
  // outlive this object.
  ~UiFontFrame() {
    ImGui::EndFrame();
    ImGui::DestroyContext(context_);
  }
  bool found() const { return found_; }
  // When no UI font was added, ImGui puts its default font into the atlas and this returns that
  // one. Tests therefore assert found() before they trust what they measure.
  ImFont& font() { return *ImGui::GetIO().Fonts->Fonts.front(); }
  ImDrawList& list() { return *ImGui::GetBackgroundDrawList(); }

 private:
  ImGuiContext* context_ = nullptr;
  bool found_ = false;
};

// Every label text of the shipped content (scenes and templates).
std::set<std::string> contentTexts() {
  std::set<std::string> texts;
  // A std::function rather than a plain lambda, because the walk has to call itself by name.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      // The contains() checks must come before the lookups: indexing a const json object with a
      // key it lacks is undefined behaviour.
      if (j.contains("type") && j["type"] == "Label" && j.contains("fields") && j["fields"].contains("text") &&
          j["fields"]["text"].is_string())
        texts.insert(j["fields"]["text"].get<std::string>());
      // The walk goes on below an object that matched too, so labels nested at any depth are
      // found. The set keeps a repeated text once.
      for (const auto& [k, v] : j.items()) walk(v);
    } else if (j.is_array()) {
      for (const auto& v : j) walk(v);
    }
  };
  for (const char* folder : {"scenes", "templates"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(game::contentDir()) / folder))
      if (entry.path().extension() == ".json") walk(nlohmann::json::parse(std::ifstream(entry.path())));
  return texts;
}

// Splits UTF-8 text into code points; "Ça" is three bytes and gives two entries. Decoding stops at
// the first malformed sequence and returns what was read before it.
std::vector<FcChar32> codePoints(const std::string& text) {
  std::vector<FcChar32> out;
  for (size_t i = 0; i < text.size();) {
    FcChar32 c = 0;
    int n = FcUtf8ToUcs4(reinterpret_cast<const FcChar8*>(text.data() + i), &c, static_cast<int>(text.size() - i));
    // A result of zero would leave i where it is and loop forever, and a negative one would move
    // it backwards.
    if (n <= 0) break;
    out.push_back(c);
    i += static_cast<size_t>(n);
  }
  return out;
}

TEST(UiFont, TheFontFoundByNameHasEveryLetterTheContentAndOtherScriptsUse) {
  UiFontFrame frame;
  ASSERT_TRUE(frame.found()) << "no font by the names " << desktop::uiFontNames().front() << "...";
  std::set<std::string> texts = contentTexts();
  // With an empty set the loop below would check only the samples and still pass, so too few
  // labels counts as a failure.
  ASSERT_GT(texts.size(), 10u) << "the content's labels were read";
  texts.insert(desktop::uiFontSampleLetters());
  texts.insert("ПОБЕДА! Уровень пройден");
  texts.insert("Νίκη · Ελλάδα");
  texts.insert("Ça déjà vu – Straße, Łódź, Ærø");
  // FindGlyphNoFallback returns null for a missing letter, where the ordinary lookup would hand
  // back the replacement glyph and hide the gap.
  for (const std::string& text : texts)
    for (FcChar32 c : codePoints(text))
      EXPECT_NE(frame.font().FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
          << "U+" << std::hex << c << " of '" << text << "'";
  EXPECT_FALSE(desktop::findFontFile({"No Such Font Family At All"}, "\xea\xb0\x80\xea\xb0\x81\xe0\xb8\x81"))
      << "a name whose match lacks the letters asked for is passed over";
}

TEST(UiFont, ACyrillicLabelIsDrawnWithItsOwnGlyphs) {
  tl::Engine engine;
  useScreen(engine);
  loadAndStep(engine, [&](tl::Scene& s) {
    auto& canvas = makeOverlayCanvas(s);
    auto& text = s.createObject("Title", &canvas);
    placeRect(text, {100, 400}, {800, 200});
    auto& label = text.addComponent<tl::Label>();
    label.text = "Жёлтый флаг";
    label.fontSize = 80;
  });
  UiFontFrame frame;
  ASSERT_TRUE(frame.found());
  desktop::paintUi(engine.scene(), frame.list(), 1000);
  const ImFontGlyph* fallback = frame.font().FallbackGlyph;
  ASSERT_NE(fallback, nullptr);
  int glyphVertices = 0, fallbackVertices = 0;
  for (const ImDrawVert& v : frame.list().VtxBuffer) {
    // Solid shapes share the draw list and take their colour from the atlas's white pixel.
    // Skipping those vertices leaves the ones that belong to glyphs.
    if (v.uv.x == frame.font().ContainerAtlas->TexUvWhitePixel.x && v.uv.y == frame.font().ContainerAtlas->TexUvWhitePixel.y) continue;
    ++glyphVertices;
    // A glyph is a quad of four vertices, and only its top-left one carries (U0, V0), so each
    // fallback glyph adds one to the count.
    fallbackVertices += v.uv.x == fallback->U0 && v.uv.y == fallback->V0;
  }
  // The label has ten letters and a space that draws nothing, so a single pass gives 10 * 4 = 40
  // vertices; passing takes more than that.
  EXPECT_GT(glyphVertices, 40) << "ten letters drawn";
  EXPECT_EQ(fallbackVertices, 0) << "no letter fell back to the missing-glyph mark";
}

TEST(UiText, TextThatDoesNotFitWrapsOrShrinksAndStaysInsideItsRoom) {
  UiFontFrame frame;
  ASSERT_TRUE(frame.found());
  ImFont& font = frame.font();
  struct Case {
    const char* what;
    std::string text;
    float width, height;
    // The number of lines expected, and below it whether the text keeps the requested size of 40.
    size_t lines;
    bool fullSize;
  };
  const Case cases[] = {
      {"fits as it is", "PLAY", 400, 100, 1, true},
      {"two words in a narrow, tall room wrap at full size", "NEXT LEVEL", 180, 120, 2, true},
      {"one long word shrinks", "CONGRATULATIONS", 150, 100, 1, false},
      {"a low room shrinks rather than wraps", "NEXT LEVEL", 180, 30, 1, false},
      {"a Cyrillic caption wraps like any other", "СЛЕДУЮЩИЙ УРОВЕНЬ", 260, 120, 2, false},
  };
  for (const Case& c : cases) {
    desktop::FittedText f = desktop::fitText(font, c.text, 40, c.width, c.height);
    EXPECT_EQ(f.lines.size(), c.lines) << c.what;
    // Exact comparison is intended: a text that needs no shrinking must come back with the very
    // size that was asked for.
    EXPECT_EQ(f.size == 40, c.fullSize) << c.what << ": size " << f.size;
    // Half a pixel of tolerance covers rounding in the measured widths and heights.
    EXPECT_LE(f.block.x, c.width + 0.5f) << c.what;
    EXPECT_LE(f.block.y, c.height + 0.5f) << c.what;
    if (c.lines == 2) {
      // The size at which the whole text on one line would just fill the width. If it measures 240
      // at size 40 and the room is 180, that is 40 * 180 / 240 = 30, and the wrapped text has to
      // be larger than 30.
      const float shrunk = 40 * c.width / font.CalcTextSizeA(40, 1e9f, 0, c.text.c_str()).x;
      EXPECT_GT(f.size, shrunk) << c.what << ": wrapping keeps the text larger than shrinking it";
    }
  }
}

}  // namespace
#endif
