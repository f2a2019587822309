// Screenshots on the page: the browser has no pictures folder of ours to write to, so the
// picture is offered as a download instead, a PNG the browser encodes, under the desktop's name
// for the moment ("starvolley-2026-12-19-14-05-09.png"). It takes the place of the desktop's
// writer (shell/screenshot.cpp, on libpng, which the page has not).
#include <emscripten/emscripten.h>

#include <cstdint>
#include <ctime>
#include <vector>

#include "hosts/web/canvas_presenter.h"
#include "shell/screenshot.h"

namespace {
EM_JS(int, OfferPicture, (const uint32_t* rgba, int width, int height, const char* name), {
  try {
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d");
    const image = context.createImageData(width, height);
    image.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    context.putImageData(image, 0, 0);
    const file = UTF8ToString(name);
    canvas.toBlob(
        function(blob) {
          const link = document.createElement("a");
          link.href = URL.createObjectURL(blob);
          link.download = file;
          link.click();
          setTimeout(
              function() { URL.revokeObjectURL(link.href); }, 1000);
        },
        "image/png");
    return 1;
  } catch (e) {
    return 0;
  }
});
}  // namespace

ScreenshotSaved SaveScreenshot(const std::string&, const uint32_t* pixels, int width, int height,
                               const std::tm& when) {
  char name[64];
  std::strftime(name, sizeof name, "starvolley-%Y-%m-%d-%H-%M-%S.png", &when);
  std::vector<uint32_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = CanvasPixel(pixels[i]);
  ScreenshotSaved saved;
  saved.Ok = OfferPicture(rgba.data(), width, height, name) != 0;
  saved.Path = name;
  if (!saved.Ok) saved.Error = "the browser would not make the picture";
  return saved;
}
