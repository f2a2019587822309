// The page takes no screenshots of its own: the browser has its own, and the page has no libpng.
// F12 there is the browser's key anyway; a screenshot asked for is told as not saved.
#include "shell/screenshot.h"

ScreenshotSaved SaveScreenshot(const std::string&, const uint32_t*, int, int, const std::tm&) {
  ScreenshotSaved saved;
  saved.Error = "the page takes no screenshots; use the browser's";
  return saved;
}
