// The recording's lines are the replay module's own, so what is kept reads back as --record's.
#include "app/kept_recording.h"

#include "replay/recording.h"

void KeptRecording::BeginGame() {
  Text_.clear();
  Frames_ = 0;
}

void KeptRecording::Randomize() {
  Inner_.Randomize();
  Text_ = RecordingLine(SeedOf_());
  Frames_ = 0;
}

FrameInput KeptRecording::ReadFrameInput() {
  const FrameInput input = Inner_.ReadFrameInput();
  // Only a frame that got its record ran; past the cap the text is no use to a board.
  if (++Frames_ <= MostFrames_) {
    char line[kFrameLineBytes];
    Text_.append(line, FrameLine(input, line));
  }
  return input;
}
