// Deciding the present path: the player's forcing, the display's extensions and the renderer's
// own report.
#include "hosts/sdl/present_path.h"

#include <SDL_syswm.h>

#include <array>
#include <cstring>
#include <string_view>

namespace {
// GL_RENDERER, from the GL headers, which we do not otherwise need.
constexpr unsigned kGlRenderer = 0x1F01;
using GetStringFunction = const unsigned char* (*)(unsigned);
}  // namespace

std::optional<PresentPath> ForcedPresentPath(const char* value) {
  if (!value) return std::nullopt;
  if (SDL_strcasecmp(value, "cpu") == 0) return PresentPath::Cpu;
  if (SDL_strcasecmp(value, "gpu") == 0) return PresentPath::Gpu;
  return std::nullopt;
}

bool IsSoftwareGlRenderer(const char* renderer) {
  if (!renderer) return false;
  const std::string_view name = renderer;
  for (const std::string_view software :
       {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (name.find(software) != std::string_view::npos) return true;
  }
  return false;
}

bool DisplayMayHaveGpu(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    // Mesa draws on the GPU only through a device the X server hands over by DRI3 or DRI2;
    // NVIDIA's own driver speaks its own GLX. One round trip each, no GL library loaded.
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
      int opcode = 0, event = 0, error = 0;
      if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return true;
    }
    return false;
  }
#else
  (void)window;
#endif
  return true;
}

bool RendererIsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  // SDL's GL renderers leave their context current.
  const auto getString = reinterpret_cast<GetStringFunction>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString || !SDL_GL_GetCurrentContext()) return false;
  return IsSoftwareGlRenderer(reinterpret_cast<const char*>(getString(kGlRenderer)));
}
