// Which way frames reach the screen: SDL's accelerated renderer where there is a GPU, or our own
// scaler into the window's surface where SDL's renderer would be a software one (the GL
// renderer on Mesa's software rasteriser costs several cores at large sizes). STARVOLLEY_PRESENT
// forces either, for tests and for drivers that misreport.
#pragma once

#include <SDL.h>

#include <optional>

enum class PresentPath { Cpu, Gpu };

// The path STARVOLLEY_PRESENT's value asks for: "cpu" or "gpu"; none for anything else (unset,
// "auto"), when the program decides.
std::optional<PresentPath> ForcedPresentPath(const char* value);

// Whether a GL_RENDERER string names one of Mesa's software rasterisers.
bool IsSoftwareGlRenderer(const char* renderer);

// A cheap look before any renderer is made: false when the display certainly offers no
// accelerated GL (an X server without DRI3, DRI2 or NVIDIA's GLX, as on Xvfb, most VNC servers
// and virtual machines without 3D), so the renderer would be Mesa's software one. True when a
// GPU may be there; the renderer made then is asked itself.
bool DisplayMayHaveGpu(SDL_Window* window);

// Whether a renderer that SDL made draws in software: its info says so, or its GL context runs
// on a software rasteriser.
bool RendererIsSoftware(SDL_Renderer* renderer);
