#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "LogLevel.h"
#include "buildinfo/BuildInfo.h"

namespace cli {
namespace {

// Written by hand beside the option definitions below, so a new or changed option has to be
// entered in both places.
constexpr const char* kUsage =
    "usage:\n"
    "  turfline [play] [--level N] [--data-dir DIR] [--config-dir DIR] [--content DIR] [--dev]\n"
    "                  [--screenshot FILE --frames N] [--seed S] [--autoplay]\n"
    "                  [--record FILE] [--dump FILE] [--input FILE] [--no-menu]\n"
    "                  [--window WxH] [--fullscreen]\n"
    "  turfline run --headless [--level N] [--frames N | --seconds S] [--seed S]\n"
    "               [--data-dir DIR] [--config-dir DIR] [--dump FILE] [--input FILE] [--content DIR]\n"
    "               [--autoplay [--levels K]] [--dev] [--menu]\n"
    "  turfline check [DIR | --content DIR]\n"
    "  turfline prefs list|get KEY|set KEY int|float VALUE|reset [--data-dir DIR]\n"
    "  turfline settings list|get NAME|set NAME VALUE [--config-dir DIR]\n"
    "  turfline help | --help | -h       (COMMAND --help for one command)\n"
    "  turfline --version\n"
    "Every command takes --log-level info|warning|error|off (default: $TURFLINE_LOG, else warning).\n";

// Printed after a refused prefs command line. It repeats the prefs line of kUsage, so the two
// change together.
constexpr const char* kPrefsUsage = "usage: turfline prefs list|get KEY|set KEY int|float VALUE|reset [--data-dir DIR]";
constexpr const char* kSettingsUsage = "usage: turfline settings list|get NAME|set NAME VALUE [--config-dir DIR]";

// The longest run a headless run or a screenshot can ask for: the frame counter is 32-bit.
constexpr long long kMaxFrames = std::numeric_limits<int32_t>::max();
// 2147483647 frames at 60 a second last about 35791394.1 seconds; a longer run would overflow the
// frame count.
constexpr double kMaxSeconds = static_cast<double>(kMaxFrames) / 60.0;

// "--data-dir" where a value should be: the option before it was given no value. Negative
// numbers are values.
bool looksLikeOption(const std::string& text) {
  // "-5" and "-.5" are values, and so is a lone "-", while "-inf" counts as an option because a
  // letter follows the dash. The cast matters because std::isdigit is undefined for a negative
  // char.
  return text.size() > 1 && text[0] == '-' && !(std::isdigit(static_cast<unsigned char>(text[1])) || text[1] == '.');
}

std::string inQuotes(const std::string& text) { return "'" + text + "'"; }

// A CLI11 validator returns an empty string to accept the text and an error message to refuse it.
// This one keeps "--dump --dev" from using "--dev" as a file name.
CLI::Validator valueText() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (looksLikeOption(text)) return "expects a value, got the option " + inQuotes(text);
        return {};
      },
      "");
}

// Both bounds are included. They are captured by value because the validator outlives this call.
CLI::Validator wholeNumber(long long min, long long max) {
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        if (looksLikeOption(text)) return "expects a value, got the option " + inQuotes(text);
        long long v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // from_chars stops at the first character it cannot use: for "12x" v is 12 but end points
        // at the x, so the text is refused. A number too big for long long gives an error code
        // instead of wrapping.
        if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max)
          return "expects a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
                 inQuotes(text);
        return {};
      },
      "");
}

// Checks only; the option keeps its text, and playCommand parses it again and dereferences the
// result on the strength of this check.
CLI::Validator windowSize() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (looksLikeOption(text)) return "expects a value, got the option " + inQuotes(text);
        if (!parseWindowSize(text))
          return "expects a size such as 1280x720, each side from " + std::to_string(kSmallestWindowSide) + " to " +
                 std::to_string(kLargestWindowSide) + ", got " + inQuotes(text);
        return {};
      },
      "");
}

// Seeds cover the whole of uint64_t, more than the long long in wholeNumber can hold:
// 18446744073709551615 is accepted.
CLI::Validator seedNumber() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (looksLikeOption(text)) return "expects a value, got the option " + inQuotes(text);
        uint64_t v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // "-5" gets past looksLikeOption as a number, so the sign is refused here.
        if (text.empty() || text[0] == '-' || ec != std::errc() || end != text.data() + text.size())
          return "expects a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()) + ", got " +
                 inQuotes(text);
        return {};
      },
      "");
}

// Takes zero and fractions such as "2.5". The message names the upper limit without its fraction,
// as 35791394.
CLI::Validator runSeconds() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (looksLikeOption(text)) return "expects a value, got the option " + inQuotes(text);
        double v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // from_chars reads "inf" and "nan" as numbers, and NaN would pass both range comparisons,
        // hence the isfinite test.
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 0 || v > kMaxSeconds)
          return "expects seconds from 0 to " + std::to_string(static_cast<long long>(kMaxSeconds)) + ", got " +
                 inQuotes(text);
        return {};
      },
      "");
}

// CLI11's own wording for a value left out, made plain.
std::string describe(const CLI::ParseError& e) {
  std::string what = e.what();
  // A message ending in "missing" is cut at its first colon, so one about --level becomes "--level
  // expects a value". The size test keeps the subtraction from wrapping on a short text.
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) && what.size() > 7 &&
      what.compare(what.size() - 7, 7, "missing") == 0) {
    auto colon = what.find(':');
    if (colon != std::string::npos) return what.substr(0, colon) + " expects a value";
  }
  // "--level: expects ..." from our own checks reads "--level expects ...".
  if (auto at = what.find(": expects "); dynamic_cast<const CLI::ValidationError*>(&e) && at != std::string::npos)
    what.erase(at, 1);
  return what;
}

// The innermost command the parser had entered ("" for none).
const CLI::App* innermost(const CLI::App& app) {
  // get_subcommands without a filter gives the subcommands met in the parse, so each turn goes one
  // level down: from the app to prefs, then to get. The error report uses it after a failed parse
  // too.
  const CLI::App* at = &app;
  for (bool deeper = true; deeper;) {
    deeper = false;
    for (const CLI::App* sub : at->get_subcommands()) {
      at = sub;
      deeper = true;
      break;
    }
  }
  return at;
}

// Climbs from the innermost command towards the app and puts each name in front, so "set" becomes
// "prefs set". The app's own name is left out, which makes the path empty when no command was
// entered.
std::string commandPath(const CLI::App& app, const CLI::App* at) {
  std::string path;
  for (const CLI::App* a = at; a && a != &app; a = a->get_parent()) path = a->get_name() + (path.empty() ? "" : " " + path);
  return path;
}

// Has to list each top-level subcommand added in runCommandLine, because a first word that is not
// here is refused before CLI11 sees it.
bool isCommand(const std::string& word) {
  return word == "play" || word == "run" || word == "check" || word == "prefs" || word == "settings" || word == "help";
}

// It has no leading dash, so the parser takes it as a plain word. runCommandLine puts the real
// value back after the parse.
constexpr const char* kDashedValueStandIn = "dashed-prefs-value";

// The VALUE word of "prefs set KEY TYPE VALUE" when it starts with '-' and is not an option,
// replaced in `args` by a stand-in; nothing for any other command line.
std::optional<std::string> takeDashedPrefsValue(std::vector<std::string>& args) {
  // The words are counted by hand because this runs before the parser. In "prefs set K float -inf"
  // K is 1, float is 2 and -inf is 3, so args[4] is replaced and "-inf" returned. "-5" is swapped
  // too and comes back unchanged.
  if (args.size() < 2 || args[0] != "prefs") return std::nullopt;
  size_t positional = 0;
  bool afterSet = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& w = args[i];
    // The directory is skipped together with its option, or it would be counted as KEY, TYPE or
    // VALUE.
    if (w == "--data-dir") {
      ++i;
      continue;
    }
    if (w.rfind("--data-dir=", 0) == 0 || w == "-h" || w == "--help") continue;
    if (!afterSet) {
      if (w != "set") return std::nullopt;
      afterSet = true;
      continue;
    }
    if (++positional == 3) {
      // A third word without a dash needs no swap, and one that starts with two dashes is left for
      // the parser to judge.
      if (w.size() < 2 || w[0] != '-' || w[1] == '-') return std::nullopt;
      // Copied before the assignment, because w refers to the very string that is overwritten.
      std::string value = w;
      args[i] = kDashedValueStandIn;
      return value;
    }
  }
  return std::nullopt;
}

}  // namespace

// "1280x720" splits at index 4 into 1280 and 720. The split is at the first x of either case, so a
// second x ends up in the height and makes it unreadable.
std::optional<std::pair<int, int>> parseWindowSize(const std::string& text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return std::nullopt;
  auto side = [](const char* from, const char* to) -> std::optional<int> {
    int v = 0;
    auto [end, ec] = std::from_chars(from, to, v);
    // An empty side, a leftover character or a number outside 320 to 16384 gives nothing: "x720",
    // "1280x720px" and "300x720" are all refused.
    if (from == to || ec != std::errc() || end != to || v < kSmallestWindowSide || v > kLargestWindowSide) return std::nullopt;
    return v;
  };
  auto w = side(text.data(), text.data() + x);
  auto h = side(text.data() + x + 1, text.data() + text.size());
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

int runCommandLine(int argc, char** argv) {
  // The words are copied because the steps below insert and replace some of them. argc must be at
  // least 1.
  std::vector<std::string> args(argv + 1, argv + argc);
  // Only a lone --version prints the version; beside other words it goes through the normal parse.
  if (args.size() == 1 && args[0] == "--version") {
    std::printf("turfline %s\n", buildinfo::versionText().c_str());
    return 0;
  }
  // No command, or options only: play.
  if (args.empty() || (looksLikeOption(args[0]) && args[0] != "-h" && args[0] != "--help"))
    args.insert(args.begin(), "play");
  // A leading option has "play" in front of it by now, so this refuses a mistyped command, or a
  // bare "-5", which looksLikeOption takes for a value.
  if (!args.empty() && !looksLikeOption(args[0]) && !isCommand(args[0])) {
    std::fprintf(stderr, "turfline: unknown command '%s'\n%s", args[0].c_str(), kUsage);
    return 2;
  }

  // "prefs set KEY float -inf": a value that starts with '-' but is no number ("-inf", "-nan")
  // would be read as an option; it stands in for the value while the words are parsed.
  const std::optional<std::string> dashedValue = takeDashedPrefsValue(args);

  CLI::App app{"Turfline: the game in a window, headless runs, content checks and the saved-state tool.", "turfline"};
  // At most one command is taken. None is also allowed, so that a lone --help reaches the app's
  // own help.
  app.require_subcommand(0, 1);
  std::optional<std::string> logLevel;
  app.add_option("--log-level", logLevel, "What the log prints: info, warning (the default), error or off")
      ->type_name("LEVEL")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // Accepts just what parseLogLevel can read, which lets applyLogLevel dereference its
            // result untested.
            return parseLogLevel(text) ? std::string() : "expects info, warning, error or off, got " + inQuotes(text);
          },
          ""));

  // The options write into these locals by reference, so the structs must outlive the parse. An
  // optional stays empty when its option is not given, and the command then keeps its own default.
  PlayArgs play;
  CLI::App* playCmd = app.add_subcommand("play", "Plays the game in a window (headless level 1 without a display).");
  playCmd->add_option("--level", play.level, "Starts from this build index instead of the boot scene")
      ->type_name("N")
      ->check(wholeNumber(0, std::numeric_limits<int32_t>::max()));
  playCmd->add_option("--data-dir", play.dataDir, "Where the saved state lives")->type_name("DIR")->check(valueText());
  playCmd->add_option("--config-dir", play.configDir, "Where the settings file lives")->type_name("DIR")->check(valueText());
  playCmd->add_option("--content", play.content, "Plays another content folder")->type_name("DIR")->check(valueText());
  playCmd->add_flag("--dev", play.dev,
                    "Shows the frame rate, scene, game time and what is drawn; development keys work");
  playCmd->add_option("--screenshot", play.screenshot, "Saves what the window shows after --frames frames as PNG")
      ->type_name("FILE")
      ->check(valueText());
  // The least count is 1, where run also takes 0. playCommand treats a negative count as no
  // --frames at all.
  playCmd->add_option("--frames", play.frames, "Runs this many frames and exits")->type_name("N")->check(wholeNumber(1, kMaxFrames));
  playCmd->add_option("--seed", play.seed, "Seeds the random source")->type_name("S")->check(seedNumber());
  playCmd->add_flag("--autoplay", play.autoplay, "The built-in player plays");
  playCmd->add_option("--record", play.record, "Records the game as an input script that replays it")
      ->type_name("FILE")
      ->check(valueText());
  playCmd->add_option("--dump", play.dump, "Writes the game's state as JSON when it ends")
      ->type_name("FILE")
      ->check(valueText());
  playCmd->add_option("--input", play.input, "Plays an input script (JSON) beside the window's input")
      ->type_name("FILE")
      ->check(valueText());
  playCmd->add_flag("--no-menu", play.noMenu, "Starts the first level without the tap-to-start menu");
  playCmd->add_option("--window", play.window, "The window's size in pixels (default 1280x720)")
      ->type_name("WxH")
      ->check(windowSize());
  playCmd->add_flag("--fullscreen", play.fullscreen, "Starts in fullscreen (F11 or Alt+Enter switches back)");
  playCmd->add_flag("--status", play.status,
                    "Prints the game clock, the leader's place and the button to tap every frame (scripts)");

  RunArgs run;
  // Not part of RunArgs: it is only tested after the parse, and the command never sees it.
  bool headless = false;
  CLI::App* runCmd = app.add_subcommand("run", "Runs the game with no window on the fixed 1/60 s frame time.");
  runCmd->add_flag("--headless", headless, "Required: the only kind of run");
  runCmd->add_option("--level", run.level, "Starts from this build index instead of the boot scene")
      ->type_name("N")
      ->check(wholeNumber(0, std::numeric_limits<int32_t>::max()));
  CLI::Option* frames =
      runCmd->add_option("--frames", run.frames, "Frames to run (default 600)")->type_name("N")->check(wholeNumber(0, kMaxFrames));
  CLI::Option* seconds = runCmd->add_option("--seconds", run.seconds, "Game seconds to run")->type_name("S")->check(runSeconds());
  // Both set the length of the run, so giving the two together is refused.
  frames->excludes(seconds);
  runCmd->add_option("--seed", run.seed, "Seeds the random source (default 1, or a recording's)")->type_name("S")->check(seedNumber());
  runCmd->add_option("--data-dir", run.dataDir, "Where the saved state lives")->type_name("DIR")->check(valueText());
  runCmd->add_option("--config-dir", run.configDir, "Where the settings file lives")->type_name("DIR")->check(valueText());
  runCmd->add_option("--dump", run.dump, "Writes the run's state as JSON")->type_name("FILE")->check(valueText());
  runCmd->add_option("--input", run.input, "Plays an input script (JSON)")->type_name("FILE")->check(valueText());
  runCmd->add_option("--content", run.content, "Runs another content folder")->type_name("DIR")->check(valueText());
  CLI::Option* autoplay =
      runCmd->add_flag("--autoplay", run.autoplay, "The built-in player plays; the run ends with the level");
  CLI::Option* levels =
      runCmd
          ->add_option("--levels", run.levels,
                       "Without --level: plays from the boot scene on until K levels are won (--seconds per level)")
          ->type_name("K")
          ->check(wholeNumber(1, std::numeric_limits<int32_t>::max()));
  // "--levels 3" is refused without --autoplay and also beside --level, so runCommand gets a level
  // count only for an autoplayed game from the boot scene.
  levels->needs(autoplay);
  levels->excludes(runCmd->get_option("--level"));
  runCmd->add_flag("--menu", run.menu, "Shows the tap-to-start menu at the first level, as the window does");
  runCmd->add_flag("--dev", run.dev, "Development keys work (W, E, R recolour the barracks, C logs the army)");

  CheckArgs check;
  // DIR and --content fill separate variables and exclude each other. A given DIR is copied into
  // check.dir after the parse, so checkCommand has one field to read.
  std::optional<std::string> checkDir;
  CLI::App* checkCmd = app.add_subcommand("check", "Checks every scene, template and asset of a content folder.");
  CLI::Option* dirWord = checkCmd->add_option("DIR", checkDir, "The content folder")->type_name("DIR")->check(valueText());
  CLI::Option* dirOption =
      checkCmd->add_option("--content", check.dir, "The content folder (the same as DIR)")->type_name("DIR")->check(valueText());
  dirWord->excludes(dirOption);

  PrefsArgs prefs;
  CLI::App* prefsCmd = app.add_subcommand("prefs", "Reads and writes the saved state.");
  // Exactly one action is required, which is why "set" can be assumed below once the other three
  // are ruled out.
  prefsCmd->require_subcommand(1);
  prefsCmd->add_option("--data-dir", prefs.dataDir, "Where the saved state lives")->type_name("DIR")->check(valueText());
  CLI::App* listCmd = prefsCmd->add_subcommand("list", "Prints every saved value: KEY TYPE VALUE, sorted by key");
  CLI::App* getCmd = prefsCmd->add_subcommand("get", "Prints TYPE VALUE of one key (exit 1 when it is not saved)");
  // get and set share prefs.key, which works because only one of them is entered.
  getCmd->add_option("KEY", prefs.key)->required();
  CLI::App* setCmd = prefsCmd->add_subcommand("set", "Stores a 32-bit integer or a float");
  setCmd->add_option("KEY", prefs.key)->required();
  setCmd->add_option("TYPE", prefs.type)->required()->check(CLI::Validator(
      [](std::string& text) -> std::string {
        return text == "int" || text == "float" ? std::string() : "the type must be int or float, got " + inQuotes(text);
      },
      ""));
  setCmd->add_option("VALUE", prefs.value)->required();
  CLI::App* resetCmd = prefsCmd->add_subcommand("reset", "Forgets every saved value: the game starts afresh");
  // An option the action does not know is handed to its parent, so "prefs get KEY --data-dir DIR"
  // works as well as naming the directory before the action.
  for (CLI::App* sub : {listCmd, getCmd, setCmd, resetCmd}) sub->fallthrough();

  SettingsArgs settings;
  CLI::App* settingsCmd = app.add_subcommand("settings", "Reads and writes the player's settings file.");
  settingsCmd->require_subcommand(1);
  settingsCmd->add_option("--config-dir", settings.configDir, "Where the settings file lives")
      ->type_name("DIR")
      ->check(valueText());
  CLI::App* settingsList = settingsCmd->add_subcommand("list", "Prints every option: NAME VALUE");
  CLI::App* settingsGet = settingsCmd->add_subcommand("get", "Prints the value of one option");
  settingsGet->add_option("NAME", settings.name)->required();
  CLI::App* settingsSet = settingsCmd->add_subcommand("set", "Sets one option and writes the file");
  settingsSet->add_option("NAME", settings.name)->required();
  settingsSet->add_option("VALUE", settings.value)->required();
  for (CLI::App* sub : {settingsList, settingsGet, settingsSet}) sub->fallthrough();

  CLI::App* helpCmd = app.add_subcommand("help", "Prints the usage.");
  // --log-level is taken after any command.
  for (CLI::App* sub : {playCmd, runCmd, checkCmd, prefsCmd, helpCmd}) sub->fallthrough();

  // The pointers lead into the strings of args, so args must not change until the parse is over.
  // CLI11 expects the program name as the first word.
  std::vector<char*> words{argv[0]};
  for (auto& a : args) words.push_back(a.data());
  try {
    // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help
    // would be reported as an error with status 2.
    app.parse(static_cast<int>(words.size()), words.data());
  } catch (const CLI::CallForHelp&) {
    const CLI::App* at = innermost(app);
    if (at == &app) std::fputs(kUsage, stdout);
    else std::fputs(at->help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    const CLI::App* at = innermost(app);
    std::string where = commandPath(app, at);
    // Prints, for example, "turfline: run: --level expects a value". The joined string is a
    // temporary that lives until the call ends, so its c_str() stays valid.
    std::fprintf(stderr, "turfline: %s%s\n", where.empty() ? "" : (where + ": ").c_str(), describe(e).c_str());
    // rfind from position 0 is a prefix test, so "prefs" and "prefs set" both get the prefs usage.
    if (where.rfind("prefs", 0) == 0) std::fprintf(stderr, "%s\n", kPrefsUsage);
    else if (where.rfind("settings", 0) == 0) std::fprintf(stderr, "%s\n", kSettingsUsage);
    else std::fprintf(stderr, "run 'turfline %s--help' for the options\n", where.empty() ? "" : (where + " ").c_str());
    return 2;
  }

  // Comes before any command, so what they log already follows the chosen level.
  if (!applyLogLevel(logLevel)) return 2;
  if (helpCmd->parsed()) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (runCmd->parsed()) {
    if (!headless) {
      std::fprintf(stderr, "turfline: run: only --headless runs exist; use 'play' for the window\n");
      return 2;
    }
    return runCommand(run);
  }
  if (checkCmd->parsed()) {
    if (checkDir) check.dir = checkDir;
    return checkCommand(check);
  }
  if (prefsCmd->parsed()) {
    prefs.action = listCmd->parsed() ? "list" : getCmd->parsed() ? "get" : resetCmd->parsed() ? "reset" : "set";
    if (dashedValue && prefs.value == kDashedValueStandIn) prefs.value = *dashedValue;
    return prefsCommand(prefs);
  }
  if (settingsCmd->parsed()) {
    settings.action = settingsList->parsed() ? "list" : settingsGet->parsed() ? "get" : "set";
    return settingsCommand(settings);
  }
  return playCommand(play);
}

}  // namespace cli
