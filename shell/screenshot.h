// Screenshots: the shown picture saved as a PNG in the pictures folder (pictures_folder.h),
// named by the local date and time, "starvolley-2026-12-19-14-05-09.png" (a second one in the
// same second "...-09-2.png").
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

struct ScreenshotSaved {
  bool Ok = false;
  std::string Path;   // the file written, when Ok
  std::string Error;  // otherwise what failed, naming the folder or file: "FOLDER: ..."
};

// The file name for a picture taken at when (local time); n > 1 for the n-th in that second.
std::string ScreenshotName(const std::tm& when, int n);

// Writes width x height pixels 0x..RRGGBB (the top byte is not read) as an RGB PNG into
// folder, created as need be, under the first free name for when. Never throws.
ScreenshotSaved SaveScreenshot(const std::string& folder, const uint32_t* pixels, int width,
                               int height, const std::tm& when);
