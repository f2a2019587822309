// Asks fontconfig for the best installed match of a face, in a configuration of our own that
// is released again before returning, so nothing of fontconfig outlives the call.
#include "hosts/sdl/font_face.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/errors.h"

namespace {
struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
}  // namespace

std::string FindFontFile(const char* pattern) {
  const std::string what = std::string("no usable font for \"") + pattern + "\": ";
  ConfigPtr config(FcInitLoadConfigAndFonts());
  if (!config) throw PlatformError(what + "fontconfig could not load its configuration");

  PatternPtr wanted(FcNameParse(reinterpret_cast<const FcChar8*>(pattern)));
  if (!wanted) throw PlatformError(what + "fontconfig could not parse the pattern");
  FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());

  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config.get(), wanted.get(), &result));
  if (!match || result != FcResultMatch) throw PlatformError(what + "no face is installed");

  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) {
    throw PlatformError(what + "the matching face has no file");
  }
  return reinterpret_cast<const char*>(file);
}
