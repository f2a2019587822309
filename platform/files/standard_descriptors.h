// A program started with a standard descriptor closed ("2>&-") would hand that number to the
// next file or connection it opens, and then write its messages into it: into the X server's
// stream, say, where one warning leaves the game waiting inside Xlib for ever.
#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that they stay what they
// are meant to be. Call it first in main, before anything opens a file or a connection. Returns
// false only when /dev/null cannot be opened.
bool OpenClosedStandardDescriptors();
