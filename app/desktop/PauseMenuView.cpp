/*
 * Rebuilds the visible window on every call from the page PauseMenu reports, and passes clicks
 * straight back to it, so the menu logic and the current page live there. What has to last between
 * frames on the settings page sits in SettingsPageState: the key option being captured and the
 * last refused value. Option edits go from drawOption through set() into the shared settings. Key
 * presses are not read here; page.capturing only names the option that wants one. Both public
 * functions need an ImGui frame already begun.
 */
#include "PauseMenuView.h"

#include <imgui.h>

#include <string>

#include "services/GameSettings.h"
#include "ui/PauseMenu.h"

namespace desktop {

namespace {

using game::PauseMenu;

// An unknown section still gets a heading, so options added under a new prefix show up before they
// are given a title here.
const char* sectionTitle(const std::string& section) {
  if (section == "audio") return "Sound";
  if (section == "display") return "Display";
  if (section == "controls") return "Controls";
  if (section == "keys") return "Keys";
  if (section == "pad") return "Gamepad buttons";
  if (section == "accessibility") return "Accessibility";
  return "Other";
}

// Values travel as text for every kind of option. A refusal leaves its reason in page.problem,
// where it stays until another refusal replaces it or Defaults clears it.
void set(SettingsPageState& page, const std::string& name, const std::string& value) {
  std::string error;
  if (!services::settings().set(name, value, &error)) page.problem = error;
}

void drawOption(const services::SettingSpec& spec, SettingsPageState& page) {
  services::GameSettings& s = services::settings();
  const std::string& value = s.text(spec.name);
  // Scopes the widget ids by option name, so two options with the same label, or the many buttons
  // ending in "###key", do not collide.
  ImGui::PushID(spec.name.c_str());
  switch (spec.kind) {
    // The slider edits a copy and reports each change, so one drag can call set() many times.
    case services::SettingKind::Number: {
      int v = s.number(spec.name);
      ImGui::SetNextItemWidth(220);
      if (ImGui::SliderInt(spec.label.c_str(), &v, spec.min, spec.max)) set(page, spec.name, std::to_string(v));
      break;
    }
    case services::SettingKind::Switch: {
      bool v = value == "true";
      if (ImGui::Checkbox(spec.label.c_str(), &v)) set(page, spec.name, v ? "true" : "false");
      break;
    }
    case services::SettingKind::Choice: {
      ImGui::SetNextItemWidth(220);
      if (ImGui::BeginCombo(spec.label.c_str(), value.c_str())) {
        for (const std::string& c : spec.choices)
          if (ImGui::Selectable(c.c_str(), c == value)) set(page, spec.name, c);
        ImGui::EndCombo();
      }
      break;
    }
    case services::SettingKind::Key: {
      const bool waiting = page.capturing == spec.name;
      // ImGui takes the id from the part after "###", so the button stays the same widget while
      // its caption switches between the key and the prompt.
      const std::string caption = (waiting ? std::string("press a key...") : value) + "###key";
      // A second click on the waiting button cancels. Only one name is held, so clicking another
      // option's button moves the capture there.
      if (ImGui::Button(caption.c_str(), ImVec2(220, 0))) page.capturing = waiting ? "" : spec.name;
      ImGui::SameLine();
      ImGui::TextUnformatted(spec.label.c_str());
      break;
    }
  }
  ImGui::PopID();
}

void drawSettingsPage(PauseMenu& menu, SettingsPageState& page) {
  ImGui::BeginChild("options", ImVec2(520, 430), true);
  std::string section;
  for (const services::SettingSpec& spec : services::settingSpecs()) {
    // "keys.up" gives "keys"; a name without a dot is used whole. A heading is drawn whenever the
    // prefix changes, so the specs must list each section's options together or its heading
    // repeats.
    const std::string own = spec.name.substr(0, spec.name.find('.'));
    if (own != section) {
      section = own;
      ImGui::Spacing();
      ImGui::TextColored(ImVec4(1.0f, 0.85f, 0.4f, 1.0f), "%s", sectionTitle(section));
      ImGui::Separator();
    }
    drawOption(spec, page);
  }
  ImGui::EndChild();
  if (!page.problem.empty()) ImGui::TextColored(ImVec4(1, 0.4f, 0.4f, 1), "%s", page.problem.c_str());
  for (const std::string& p : services::settings().problems()) ImGui::TextColored(ImVec4(1, 0.7f, 0.3f, 1), "%s", p.c_str());
  if (ImGui::Button("Defaults")) {
    services::settings().resetAll();
    page.problem.clear();
  }
  ImGui::SameLine();
  if (ImGui::Button("Back")) {
    // Leaving the page drops a pending capture, so no option goes on waiting for a key out of
    // sight.
    page.capturing.clear();
    menu.Back();
  }
}

}  // namespace

void drawPauseMenu(PauseMenu& menu, SettingsPageState& page) {
  if (!menu.isOpen()) return;
  ImGuiIO& io = ImGui::GetIO();
  // The stopped game stays visible, dimmed, behind the menu.
  ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), io.DisplaySize, IM_COL32(0, 0, 0, 110));
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  const bool settingsPage = menu.page() == PauseMenu::Page::Settings;
  // Both titles share the id "###pause", so ImGui keeps one window as the page changes.
  ImGui::Begin(settingsPage ? "Settings###pause" : "Paused###pause", nullptr,
               ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove);
  const ImVec2 wide(240, 0);
  switch (menu.page()) {
    case PauseMenu::Page::Closed: break;
    case PauseMenu::Page::Main:
      ImGui::Text("Game paused");
      if (ImGui::Button("Resume", wide)) menu.Resume();
      if (ImGui::Button("Restart", wide)) menu.AskRestart();
      if (ImGui::Button("Settings", wide)) menu.OpenSettings();
      if (ImGui::Button("Reset progress", wide)) menu.AskReset();
      if (ImGui::Button("Quit", wide)) menu.Quit();
      break;
    case PauseMenu::Page::ConfirmRestart:
      ImGui::Text("Restart this level?");
      if (ImGui::Button("Restart", ImVec2(115, 0))) menu.ConfirmRestart();
      ImGui::SameLine();
      if (ImGui::Button("Cancel", ImVec2(115, 0))) menu.Back();
      break;
    case PauseMenu::Page::ConfirmReset:
      ImGui::Text("Reset all progress? Levels, army and chest are lost.");
      if (ImGui::Button("Reset", ImVec2(115, 0))) menu.ConfirmReset();
      ImGui::SameLine();
      if (ImGui::Button("Cancel", ImVec2(115, 0))) menu.Back();
      break;
    // Both reset questions call the same ConfirmReset(), so telling the first yes from the second
    // is left to PauseMenu.
    case PauseMenu::Page::ConfirmResetAgain:
      ImGui::Text("Really? This cannot be undone.");
      if (ImGui::Button("Yes, reset", ImVec2(115, 0))) menu.ConfirmReset();
      ImGui::SameLine();
      if (ImGui::Button("Keep it", ImVec2(115, 0))) menu.Back();
      break;
    case PauseMenu::Page::Settings: drawSettingsPage(menu, page); break;
  }
  // ImGui needs End() after every Begin(), even for a collapsed window, so the cases above must
  // not return early.
  ImGui::End();
}

// Keeps no state: false comes back only in the frame that closes the window, through the title bar
// or the button, and the caller must then stop calling.
bool drawDocument(const std::string& title, const std::string& text) {
  ImGuiIO& io = ImGui::GetIO();
  ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), io.DisplaySize, IM_COL32(0, 0, 0, 110));
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  // A 1280 x 720 display gives the full 640 x 480; a 600 x 400 one gives 560 x 360, leaving a 20
  // pixel margin on each side.
  ImGui::SetNextWindowSize(ImVec2(std::min(io.DisplaySize.x - 40, 640.0f), std::min(io.DisplaySize.y - 40, 480.0f)),
                           ImGuiCond_Always);
  bool open = true;
  ImGui::Begin((title + "###document").c_str(), &open, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove);
  // The negative height leaves one row free below the text, so Close stays in reach however far
  // the text scrolls.
  ImGui::BeginChild("text", ImVec2(0, -ImGui::GetFrameHeightWithSpacing()));
  ImGui::PushTextWrapPos(0);
  ImGui::TextUnformatted(text.c_str());
  ImGui::PopTextWrapPos();
  ImGui::EndChild();
  if (ImGui::Button("Close")) open = false;
  ImGui::End();
  return open;
}

}  // namespace desktop
