#pragma once
// Drawn UI elements. Each sits on an object with a Rect; a disabled graphic is not drawn and
// not hit. Only graphics marked as raycast targets are found by the pointer hit test.
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/scene/Component.h"

namespace tl {

class Rect;
struct UiTexture;

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
  Rect* rect() const;
};

enum class FillMethod { Horizontal, Vertical, Radial };

class Image final : public Graphic {
 public:
  std::string_view typeName() const override { return "Image"; }

  // The drawn shape: "" a plain rectangle, or a style the window knows ("button", "panel",
  // "gauge", "circle", "arrow").
  std::string sprite;
  // A picture drawn in the rectangle instead of the shape, tinted by the colour: a PNG under the
  // content folder ("" for none), and what was decoded from it.
  std::string textureFile;
  std::shared_ptr<const UiTexture> texture;
  FillMethod fillMethod = FillMethod::Horizontal;
  // On a screen-space canvas: no world-space UI is drawn where this image is (the wallets keep
  // price tags and barracks labels from showing through them).
  bool coversWorldUi = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1 (a bar never draws beyond its ends).
  void setFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

class Label final : public Graphic {
 public:
  Label() { raycastTarget = false; }
  std::string_view typeName() const override { return "Label"; }

  std::string text;
  float fontSize = 36;
};

}  // namespace tl
