// Parses the game's options with getopt_long. getopt keeps its state in globals: each parse
// starts it afresh (optind = 0 is glibc's full reset) and silences its own messages (opterr = 0),
// so the parse stays a function of its arguments and says what is wrong in our own words.
#include "shell/command_line.h"

#include <getopt.h>

#include <charconv>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/files/quoted_excerpt.h"
#include "platform/files/same_file.h"
#include "replay/recording.h"

#ifndef STARVOLLEY_VERSION
#error "STARVOLLEY_VERSION is set by the build from the project's version"
#endif

namespace {
// The long options' ids lie above every letter, so a long one that getopt refuses ("--help=1")
// is never mistaken for the short letter it shares its meaning with.
enum OptionId : int {
  kHelpLetter = 'h',
  kVersionLetter = 'V',
  kHelp = 256,
  kVersion,
  kWindowed,
  kFullscreen,
  kRecord,
  kReplay,
  kFast,
  kTrace,
  kSeed,
  kMute,
  kBoard,
  kWeekly,
};

constexpr option kOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"windowed", no_argument, nullptr, kWindowed},
    {"fullscreen", no_argument, nullptr, kFullscreen},
    {"record", required_argument, nullptr, kRecord},
    {"replay", required_argument, nullptr, kReplay},
    {"fast", no_argument, nullptr, kFast},
    {"trace", required_argument, nullptr, kTrace},
    {"seed", required_argument, nullptr, kSeed},
    {"mute", no_argument, nullptr, kMute},
    {"board", required_argument, nullptr, kBoard},
    {"weekly", no_argument, nullptr, kWeekly},
    {nullptr, 0, nullptr, 0},
};

// A whole number from 0 to 4294967295, digits only.
std::optional<uint32_t> ParseSeed(const std::string& text) {
  // This turns away empty text, signs and leading blanks; leading zeros pass, so "007" gives 7.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // 4294967296 overflows and sets error; "12x" parses as 12 but stops at the x, so end falls
  // short.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

CommandLine Fail(const std::string& what) {
  CommandLine result;
  result.What = CommandLine::Action::Fail;
  result.Text = "starvolley: " + what + "\n" + GameUsage() +
                "Try 'starvolley --help' for more information.\n";
  result.ExitStatus = 2;
  return result;
}

// A command line that reads well but cannot be run as it stands: one line, no usage.
CommandLine Refuse(const std::string& what) {
  CommandLine result;
  result.What = CommandLine::Action::Fail;
  result.Text = "starvolley: " + what + "\n";
  result.ExitStatus = 2;
  return result;
}

// A game played again writes its files under numbered names ("run-2.rec"): --record g-2.rec
// with --trace g.rec would write the second game's trace over the first game's recording. What
// is wrong, when a later game's file of one option is a file another option names.
template <size_t N>
std::optional<std::string> NumberedNameClash(
    const std::pair<const char*, const std::optional<std::string>*> (&files)[N]) {
  for (const auto& [option, name] : files) {
    // --replay reads its one file; only --record and --trace write numbered ones.
    if (!*name || std::string_view(option) == "--replay") continue;
    for (const auto& [otherOption, other] : files) {
      if (!*other || other == name) continue;
      const std::optional<int> n = GameNumberInName(**other);
      if (!n || !NameSameFile(GameFileName(**name, *n), **other)) continue;
      const char* what = std::string_view(option) == "--record" ? "recording" : "trace";
      return std::string(option) + " " + QuoteFileName(**name) + " would write game " +
             std::to_string(*n) + "'s " + what + " into " + QuoteFileName(**other) + ", the file " +
             otherOption + " names; give each a name of its own";
    }
  }
  return std::nullopt;
}

CommandLine Print(std::string text) {
  CommandLine result;
  result.What = CommandLine::Action::Print;
  result.Text = std::move(text);
  return result;
}
}  // namespace

std::string GameUsage() {
  return "Usage: starvolley [OPTION]...\n";
}

// There is no newline here, unlike GameUsage; --version adds its own.
std::string GameVersion() {
  return std::string("starvolley ") + STARVOLLEY_VERSION;
}

namespace {
std::string HelpText() {
  return GameUsage() +
         "A vertically scrolling shoot-'em-up: fly with the mouse, fire with the left button\n"
         "(or steer with the arrow keys or W A S D and fire with Space or Z).\n"
         "\n"
         "  --fullscreen     play full screen (the default; remembered from the last run)\n"
         "  --windowed       play in a window\n"
         "  --mute           no sound this run\n"
         "  --record FILE    write the input of this game to FILE, as a replayable script\n"
         "                   (games played again: FILE-2, FILE-3, ... before its extension)\n"
         "  --replay FILE    play back a recording written by --record; FILE last,\n"
         "                   last-2, ... last-50: a recent run, kept of every game played\n"
         "  --fast           with --replay: as fast as possible, not at 60 frames a second\n"
         "  --trace FILE     write what every frame draws to FILE\n"
         "  --seed N         seed the random numbers with N (0 to 4294967295)\n"
         "  --board URL      offer each lost game to the score board at URL (S on the defeat\n"
         "                   screen sends it); the setting board = URL does the same\n"
         "  --weekly         play this week's seed of the board, the one its weekly board ranks\n"
         "  --help           show this help and exit\n"
         "  --version        show the version and exit\n"
         "\n"
         "Keys: P or Pause opens the pause menu (sound, music, full screen, mouse speed), F1\n"
         "shows every control, F12 or Print Screen saves a screenshot in Pictures/Starvolley,\n"
         "Alt+Enter or F11 switches between window and full screen, Enter plays again after a\n"
         "defeat, M mutes, + and - set the volume, Escape quits.\n"
         "\n"
         "Environment:\n"
         "  STARVOLLEY_PRESENT=cpu|gpu   show the picture through our own scaler (cpu) or\n"
         "                               SDL's renderer (gpu), whatever the display offers\n"
         "  STARVOLLEY_PRESENT_STATS=1   print the path taken, when the first frame was shown\n"
         "                               and the frames shown each second on standard error\n";
}
}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  // getopt_long may permute argv: it works on copies.
  std::vector<std::string> owned;
  owned.reserve(args.size() + 1);
  owned.emplace_back("starvolley");
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : owned) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(owned.size());

  optind = 0;
  opterr = 0;
  optopt = 0;
  GameOptions options;
  bool windowed = false;
  bool fullscreen = false;
  bool help = false;
  bool version = false;
  for (;;) {
    const int id = getopt_long(argc, argv.data(), ":hV", kOptions, nullptr);
    if (id == -1) break;
    const std::string value = optarg ? optarg : "";
    optarg = nullptr;
    switch (id) {
      case kHelp:
      case kHelpLetter:
        help = true;
        break;
      case kVersion:
      case kVersionLetter:
        version = true;
        break;
      case kWindowed:
        windowed = true;
        options.Window = WindowMode::Windowed;
        break;
      case kFullscreen:
        fullscreen = true;
        options.Window = WindowMode::Fullscreen;
        break;
      case kRecord:
        options.Record = value;
        break;
      case kReplay:
        options.Replay = value;
        break;
      case kFast:
        options.Fast = true;
        break;
      case kTrace:
        options.Trace = value;
        break;
      case kSeed: {
        const auto seed = ParseSeed(value);
        if (!seed)
          return Fail("--seed needs a whole number from 0 to 4294967295, not " +
                      QuoteExcerpt(value, '\''));
        options.Seed = seed;
        break;
      }
      case kMute:
        options.Mute = true;
        break;
      case kBoard:
        if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
          return Fail("--board needs an http:// or https:// address, not " +
                      QuoteExcerpt(value, '\''));
        }
        options.Board = value;
        break;
      case kWeekly:
        options.Weekly = true;
        break;
      case ':':
        return Fail("option " + QuoteExcerpt(argv[static_cast<size_t>(optind) - 1], '\'') +
                    " needs a value");
      default: {
        // getopt leaves the offending word at optind - 1; for a bad short option it names the
        // letter in optopt.
        const bool shortOption = optopt > 0 && optopt < 128;
        const std::string word = shortOption ? std::string("-") + static_cast<char>(optopt)
                                             : std::string(argv[static_cast<size_t>(optind) - 1]);
        return Fail("unrecognized option " + QuoteExcerpt(word, '\''));
      }
    }
  }
  if (help) return Print(HelpText());
  if (version) return Print(GameVersion() + "\n");
  if (optind < argc) return Fail("unexpected argument " + QuoteExcerpt(argv[optind], '\''));
  if (windowed && fullscreen) return Fail("--windowed and --fullscreen exclude each other");
  if (options.Record && options.Replay) return Fail("--record and --replay exclude each other");
  if (options.Fast && !options.Replay) return Fail("--fast needs --replay");
  if (options.Weekly && (options.Replay || options.Seed)) {
    return Fail("--weekly plays the board's seed: not with --replay or --seed");
  }
  for (const auto* file : {&options.Record, &options.Replay, &options.Trace}) {
    if (*file && (*file)->empty()) return Fail("a file name may not be empty");
  }
  // One file for two jobs would be destroyed: the trace would replace the recording it replays,
  // or be written into the recording being made.
  const std::pair<const char*, const std::optional<std::string>*> files[] = {
      {"--record", &options.Record}, {"--replay", &options.Replay}, {"--trace", &options.Trace}};
  for (std::size_t i = 0; i < std::size(files); ++i) {
    for (std::size_t j = i + 1; j < std::size(files); ++j) {
      const std::optional<std::string>& a = *files[i].second;
      const std::optional<std::string>& b = *files[j].second;
      if (a && b && NameSameFile(*a, *b)) {
        return Refuse(std::string(files[i].first) + " and " + files[j].first +
                      " name the same file, " + QuoteFileName(*a) +
                      "; give each a file of its own");
      }
    }
  }
  if (const std::optional<std::string> clash = NumberedNameClash(files)) return Refuse(*clash);
  CommandLine result;
  result.Options = std::move(options);
  return result;
}
