// Level data names for the UI components.
#include "platform/data/Registry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiTexture.h"

namespace tl {

namespace {
// The fields every graphic has.
template <class T>
void graphicFields(reg::TypeBuilder<T>& t) {
  // Both members belong to Graphic, so their addresses are typed as Graphic members. The casts
  // make them members of T, the class this builder describes, which works only while T derives
  // from Graphic.
  t.field("color", static_cast<Color T::*>(&Graphic::color), "tint; alpha fades it")
      .field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget), "found by the pointer hit test");
}
}  // namespace

void registerUiTypes() {
  // Takes names that end in .png as the image kind. The last function decodes the file and drops
  // the result, since only the EngineError thrown for a bad picture matters here.
  reg::assetKind({"image",
                  [](const std::string& rel) {
                    const std::string tail = ".png";
                    // The length test must come first: for a name shorter than the ending the
                    // unsigned subtraction would wrap and compare would throw. For "a.png" it
                    // compares four characters from index 1. Upper-case endings do not match.
                    return rel.size() >= tail.size() && rel.compare(rel.size() - tail.size(), tail.size(), tail) == 0;
                  },
                  [](const std::string& file) { loadUiTexture(file); }});

  // The quoted names are the ones level data uses, so changing one breaks data that holds it.
  reg::enumeration<CanvasMode>("CanvasMode", {{"Overlay", CanvasMode::Overlay},
                                              {"CameraSpace", CanvasMode::CameraSpace},
                                              {"WorldSpace", CanvasMode::WorldSpace}});
  reg::enumeration<ScreenMatch>("ScreenMatch", {{"Fit", ScreenMatch::Fit}, {"WidthOrHeight", ScreenMatch::WidthOrHeight}});
  reg::enumeration<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                              {"Vertical", FillMethod::Vertical},
                                              {"Radial", FillMethod::Radial}});

  // Which scaler fields count depends on the others: constantScale only without scaleWithScreen,
  // matchWidthOrHeight only with it and WidthOrHeight.
  reg::type<Canvas>("Canvas", "root of a UI tree")
      .field("renderMode", &Canvas::renderMode, "Overlay, CameraSpace or WorldSpace")
      .field("worldCamera", &Canvas::worldCamera, "camera showing a camera-space or world-space canvas; main when empty")
      .field("planeDistance", &Canvas::planeDistance, "distance of a camera-space canvas from its camera")
      .field("sortOrder", &Canvas::sortOrder, "higher draws on top")
      .field("scaleWithScreen", &Canvas::scaleWithScreen, "scales reference pixels to the screen")
      .field("referenceResolution", &Canvas::referenceResolution, "screen size the layout was made for")
      .field("screenMatch", &Canvas::screenMatch, "Fit keeps the reference inside the screen; WidthOrHeight blends")
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, "with WidthOrHeight: 0 follows the width, 1 the height")
      .field("constantScale", &Canvas::constantScale, "scale without scaling with the screen");

  // On an object with a screen-space canvas only pivot takes part in the layout, as the size comes
  // from the screen. On the root of a world-space canvas, size and pivot do.
  reg::type<Rect>("Rect", "2D rectangle placed in its parent rectangle")
      .field("anchorMin", &Rect::anchorMin, "lower-left anchor, fractions of the parent")
      .field("anchorMax", &Rect::anchorMax, "upper-right anchor, fractions of the parent")
      .field("anchoredPosition", &Rect::anchoredPosition, "pivot offset from the anchor point")
      .field("size", &Rect::size, "size beyond the anchors' span")
      .field("pivot", &Rect::pivot, "pivot, fractions of the rectangle")
      .field("localScale", &Rect::localScale, "scale about the pivot")
      .field("rotation", &Rect::rotation, "degrees counter-clockwise about the pivot");

  auto image = reg::type<Image>("Image", "drawn picture, optionally filled part way");
  graphicFields(image);
  image.field("sprite", &Image::sprite, "drawn shape: \"\" rectangle, button, panel, gauge, circle or arrow")
      .asset(
          "texture", "image", [](const Image& i) { return i.textureFile; },
          [](Image& i, const std::string& path, const std::string& file) {
            // Keeps the name as given for the getter above; file serves only to find the picture,
            // and an empty one clears it.
            i.textureFile = path;
            // Decoded once per engine and file, shared by every image naming it.
            i.texture = file.empty() ? nullptr : i.engine().moduleOrAdd<UiTextureCache>().texture(file);
          },
          [](const Image& from, Image& to) {
            // The copy shares the decoded picture, so nothing is read or decoded again.
            to.textureFile = from.textureFile;
            to.texture = from.texture;
          },
          "picture drawn in the rectangle, tinted by the colour (a PNG under the content folder)")
      .field("fillMethod", &Image::fillMethod, "Horizontal, Vertical or Radial")
      .field("coversWorldUi", &Image::coversWorldUi, "on a screen canvas: world-space UI is not drawn where it is")
      .property("fillAmount", &Image::fillAmount, &Image::setFillAmount, "filled part, 0 to 1 (clamped)");

  auto label = reg::type<Label>("Label", "drawn text");
  // A label's constructor turns raycastTarget off, so it lets the pointer through unless this
  // field is set.
  graphicFields(label);
  label.field("text", &Label::text, "the text").field("fontSize", &Label::fontSize, "text size");

  // interactable is tested in buttonAt, so it holds back pointer clicks; the Click operation calls
  // click() directly.
  reg::type<Button>("Button", "runs its click list when pressed and released over it")
      .field("onClick", &Button::onClick, "operations run on a click, in order")
      .field("interactable", &Button::interactable, "takes clicks")
      .op("Click", &Button::click);
}

}  // namespace tl
