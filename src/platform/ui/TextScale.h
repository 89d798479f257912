#pragma once
// The player's text size: every UI label is drawn at its font size times this factor (1 as made).
namespace tl {
float& uiTextScale();
}
