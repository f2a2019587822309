// The shell's additions to the next input record, summed within 32 bits.
#include "hosts/input/added_input.h"

#include "hosts/input/pad_steering.h"

void AddedToNextInput::Add(AddedInput added) {
  Next_.Dx = AddSaturated(Next_.Dx, added.Dx);
  Next_.Dy = AddSaturated(Next_.Dy, added.Dy);
  Next_.Press = Next_.Press || added.Press;
}

void AddedToNextInput::AddTo(FrameInput& input) {
  input.dx = AddSaturated(input.dx, Next_.Dx);
  input.dy = AddSaturated(input.dy, Next_.Dy);
  input.b0 = input.b0 || Next_.Press;
  Next_ = AddedInput{};
}
