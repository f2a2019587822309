// Bold lettering for the title and the buttons: text set in DejaVu Sans Bold, turned into a
// distance field and fitted into a box of design space.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "tools/atlas/distance_field.h"
#include "tools/atlas/vec2.h"

class Lettering {
 public:
  // Sets the text large (pointSize) so that the fitted letters stay sharp; nothing when the
  // font cannot be found or set.
  static std::optional<Lettering> Set(const std::string& text, int pointSize);

  // Places the ink so that its height is `height` and it is centred on `centre`, as wide as the
  // font makes it but squeezed across to at most `maxWidth`.
  void Fit(Vec2 centre, float height, float maxWidth);

  // Signed distance in design units to the fitted letters.
  float operator()(Vec2 p) const;
  // Where p lies from the top (0) to the bottom (1) of the fitted letters.
  float Down(Vec2 p) const { return (p.Y - (Centre_.Y - Size_.Y * 0.5f)) / Size_.Y; }

 private:
  explicit Lettering(DistanceField field) : Field_(std::move(field)) {}

  DistanceField Field_;
  Vec2 Centre_;
  Vec2 Size_{1.0f, 1.0f};
};
