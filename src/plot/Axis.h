#pragma once
// One axis of a chart: its scale (linear or logarithmic), its title, the range in view,
// the mapping between values and the fraction of its length, and its ticks.
#include <QString>

#include <vector>

namespace refcalc::plot {

enum class Scale { Linear, Logarithmic };

struct Range {
  double min = 0;
  double max = 1;
};

struct Tick {
  double value = 0;
  QString label; // empty on minor ticks
  bool major = true;
};

// Numbers as the program writes them: a decimal comma, no trailing zeros, at most
// `decimals` places.
QString formatTickValue(double value, int decimals);

class Axis {
public:
  Axis() = default;
  Axis(Scale scale, QString title, Range range);

  Scale scale() const { return scale_; }
  const QString &title() const { return title_; }
  Range range() const { return range_; }
  // A range that is empty, reversed, not finite or (on a log axis) not positive is refused.
  bool setRange(Range range);

  // 0 at range().min, 1 at range().max; NaN for a value the scale cannot show.
  double fraction(double value) const;
  double valueAt(double fraction) const;

  // Major ticks with labels (about `wantedMajor` of them) and unlabelled minor ones.
  // A log axis marks 1, 2, 5 per decade (every mantissa when it spans little), and falls
  // back to evenly spaced values when zoomed inside a decade.
  std::vector<Tick> ticks(int wantedMajor = 7) const;

  // The range zoomed by `factor` (< 1 narrows) around `value`, which stays where it is.
  Range zoomedAround(double value, double factor) const;
  // [low, high] widened by `margin` of its length on each side, in the scale's measure.
  Range padded(double low, double high, double margin) const;

private:
  double toMeasure(double v) const; // the value or its lg
  double fromMeasure(double m) const;
  std::vector<Tick> linearTicks(int wantedMajor) const;

  Scale scale_ = Scale::Linear;
  QString title_;
  Range range_;
};

} // namespace refcalc::plot
