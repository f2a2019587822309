// Asks fontconfig for the best installed match of a face, in a configuration of our own that
// is released again before returning, so nothing of fontconfig outlives the call.
#include "tools/glyphs/font_face.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <stdexcept>

namespace {
// Looks a face up by pattern: load a configuration, parse and complete the pattern, match it, then
// copy the file and names out as strings. The fontconfig objects sit in unique pointers with these
// deleters, so a throw at any step releases them as a normal return does.
struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Reads the field's first value only. The characters belong to the pattern, hence the copy; a
// missing field gives an empty string.
std::string StringOf(FcPattern* pattern, const char* field) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, field, 0, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}
}  // namespace

InstalledFace FindInstalledFace(const char* pattern) {
  const std::string what = std::string("no face for \"") + pattern + "\": ";
  ConfigPtr config(FcInitLoadConfigAndFonts());
  if (!config) throw std::runtime_error(what + "fontconfig could not load its configuration");

  PatternPtr wanted(FcNameParse(reinterpret_cast<const FcChar8*>(pattern)));
  if (!wanted) throw std::runtime_error(what + "fontconfig could not parse the pattern");
  // Both substitutions must precede FcFontMatch: this one applies the configuration's rules, the
  // next fills in defaults for whatever is still unset.
  FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());

  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config.get(), wanted.get(), &result));
  if (!match || result != FcResultMatch) throw std::runtime_error(what + "no face is installed");

  InstalledFace face{StringOf(match.get(), FC_FILE), StringOf(match.get(), FC_FAMILY),
                     StringOf(match.get(), FC_STYLE)};
  if (face.File.empty()) throw std::runtime_error(what + "the matching face has no file");
  return face;
}

std::string FindDejaVuSansBold() {
  const InstalledFace face = FindInstalledFace("DejaVu Sans:style=Bold");
  // A successful match is only the closest face, so both names must agree exactly before its file
  // is used.
  if (face.Family != "DejaVu Sans" || face.Style != "Bold") {
    throw std::runtime_error(
        "DejaVu Sans Bold is not installed (Debian: fonts-dejavu-core); "
        "fontconfig offers " +
        face.Family + " " + face.Style + " (" + face.File + ")");
  }
  return face.File;
}
