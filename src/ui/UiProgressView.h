#pragma once
// A progress bar between two level numbers: `UiProgressView` shows or hides its panel and hands
// the record to its `UiProgressViewBar`, which sets the filled bar's width to the fraction of its
// full width and writes the two level numbers.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tl {
class Label;
class Rect;
}  // namespace tl

namespace game {

struct UiProgressData {
  bool IsActiveView = false;
  float ProgressProc = 0;  // 0 to 1
  int CurrentLevel = 0;
  int NextLevel = 0;
};

class UiProgressViewBar final : public tl::Component {
 public:
  std::string_view typeName() const override { return "UiProgressViewBar"; }

  // Level data
  tl::Ref<tl::Label> _currentLevelText;
  tl::Ref<tl::Label> _nextLevelText;
  tl::Ref<tl::Rect> _bar;

  void UpdateData(const UiProgressData& data);
  float totalBarLength() const { return _totalBarLength; }

 protected:
  void onCreate() override;

 private:
  float _totalBarLength = 0;
};

class UiProgressView final : public tl::Component {
 public:
  std::string_view typeName() const override { return "UiProgressView"; }

  // Level data
  tl::Ref<tl::GameObject> _panel;
  tl::Ref<UiProgressViewBar> _viewBar;

  void UpdateData(const UiProgressData& data);
};

}  // namespace game
