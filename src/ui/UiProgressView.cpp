/*
 * The view passes one record down to the bar, which scales its width from the length measured at
 * creation.
 */
#include "ui/UiProgressView.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"

namespace game {

// This has to run before the first update, which overwrites the width. A bar 300 wide at a
// fraction of 0.25 becomes 75, and the next update again starts from 300.
void UiProgressViewBar::onCreate() {
  if (tl::Rect* bar = _bar.tryGet()) _totalBarLength = bar->size.x;
}

void UiProgressViewBar::UpdateData(const UiProgressData& data) {
  if (tl::Rect* bar = _bar.tryGet()) {
    // A fraction outside 0..1 would draw the bar past its ends or inside out.
    bar->size.x = _totalBarLength * std::clamp(data.ProgressProc, 0.0f, 1.0f);
  } else {
    tl::log::warning("UiProgressViewBar on '" + gameObject().name() + "': _bar is not set");
  }
  if (tl::Label* text = _currentLevelText.tryGet()) text->text = std::to_string(data.CurrentLevel);
  if (tl::Label* text = _nextLevelText.tryGet()) text->text = std::to_string(data.NextLevel);
}

void UiProgressView::UpdateData(const UiProgressData& data) {
  // The bar is updated even when the panel is being hidden.
  if (tl::GameObject* panel = _panel.tryGet()) panel->setActive(data.IsActiveView);
  if (UiProgressViewBar* bar = _viewBar.tryGet()) bar->UpdateData(data);
  else tl::log::warning("UiProgressView on '" + gameObject().name() + "': _viewBar is not set");
}

}  // namespace game
