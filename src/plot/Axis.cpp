/*
 * Maps values to fractions of an axis and back, on a linear or logarithmic scale, and chooses the
 * ticks. The mapping works in a measure, which is the value itself or its base-10 logarithm, and
 * zooming and padding work in it too. setRange guards the range: its refusals keep the divisor hi
 * - lo in fraction above zero. zoomedAround and padded only propose a range, which takes effect
 * once it is passed to setRange.
 */
#include "plot/Axis.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace refcalc::plot {

namespace {

// A step of 1, 2 or 5 times a power of ten giving about `wanted` intervals over `span`
// (the nearest of them, so a span may get up to half as many again).
double niceStep(double span, int wanted) {
  const double raw = span / std::max(wanted, 1);
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double mantissa = raw / magnitude;
  // A span of 12 with 7 intervals wanted has a raw step of 1.71, so the step is 2 and there are 6
  // intervals; a span of 10 has 1.43, so the step is 1 and there are 10.
  const double nice = mantissa < 1.5 ? 1 : mantissa < 3 ? 2 : mantissa < 7 ? 5 : 10;
  return nice * magnitude;
}

int decimalsOf(double step) {
  // A step of 0.5 needs 1 place, 0.01 needs 2, and 20 gives a negative count that is clamped to 0.
  // The 1e-9 stops rounding noise in the logarithm from adding a place.
  return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 6);
}

} // namespace

QString formatTickValue(double value, int decimals) {
  if (!std::isfinite(value))
    return std::isnan(value) ? QStringLiteral("NAN")
                             : (value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"));
  QString text = QString::number(value, 'f', std::max(decimals, 0));
  // Zeros are cut only after a decimal point; otherwise 100 would turn into 1.
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0')))
      text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
      text.chop(1);
  }
  // A small negative value can round to nothing: -0.001 with 2 places gives "-0.00", which the
  // cutting above leaves as "-0".
  if (text == QLatin1String("-0"))
    text = QStringLiteral("0");
  text.replace(QLatin1Char('.'), QLatin1Char(','));
  return text;
}

Axis::Axis(Scale scale, QString title, Range range) : scale_(scale), title_(std::move(title)) {
  // A refused range is replaced by one that suits the scale, as 0 to 1 would be invalid on a
  // logarithmic axis.
  if (!setRange(range))
    range_ = scale == Scale::Logarithmic ? Range{1, 10} : Range{0, 1};
}

bool Axis::setRange(Range range) {
  if (!std::isfinite(range.min) || !std::isfinite(range.max) || !(range.max > range.min))
    return false;
  if (scale_ == Scale::Logarithmic && !(range.min > 0))
    return false;
  // Beyond about fifteen digits of relative width the mapping would be noise.
  if ((range.max - range.min) <= 1e-12 * std::max(std::abs(range.min), std::abs(range.max)))
    return false;
  range_ = range;
  return true;
}

double Axis::toMeasure(double v) const {
  if (scale_ == Scale::Logarithmic)
    return v > 0 ? std::log10(v) : NAN;
  return v;
}

double Axis::fromMeasure(double m) const {
  return scale_ == Scale::Logarithmic ? std::pow(10.0, m) : m;
}

double Axis::fraction(double value) const {
  const double lo = toMeasure(range_.min);
  const double hi = toMeasure(range_.max);
  return (toMeasure(value) - lo) / (hi - lo);
}

double Axis::valueAt(double fraction) const {
  const double lo = toMeasure(range_.min);
  const double hi = toMeasure(range_.max);
  return fromMeasure(lo + fraction * (hi - lo));
}

std::vector<Tick> Axis::linearTicks(int wantedMajor) const {
  std::vector<Tick> ticks;
  const double step = niceStep(range_.max - range_.min, wantedMajor);
  const double minor = step / 5;
  const int decimals = decimalsOf(step);
  // Ticks are whole multiples k of the minor step, so no error builds up along the axis. For 0 to
  // 12 the step is 2 and the minor step 0.4: k runs from 0 to 30 and every fifth tick is major.
  // The 1e-9 keeps a tick lying exactly on an end of the range.
  const double first = std::ceil(range_.min / minor - 1e-9);
  const double last = std::floor(range_.max / minor + 1e-9);
  for (double k = first; k <= last && ticks.size() < 1000; k += 1) {
    const double v = k * minor;
    const double inSteps = v / step;
    const bool major = std::abs(inSteps - std::round(inSteps)) < 1e-6;
    ticks.push_back({v, major ? formatTickValue(v, decimals) : QString(), major});
  }
  return ticks;
}

std::vector<Tick> Axis::ticks(int wantedMajor) const {
  if (scale_ == Scale::Linear)
    return linearTicks(wantedMajor);
  const double decades = std::log10(range_.max / range_.min);
  std::vector<Tick> ticks;
  const int firstDecade = static_cast<int>(std::floor(std::log10(range_.min)));
  const int lastDecade = static_cast<int>(std::floor(std::log10(range_.max)));
  int majors = 0;
  for (int d = firstDecade; d <= lastDecade; ++d) {
    const double base = std::pow(10.0, d);
    for (int m = 1; m <= 9; ++m) {
      const double v = m * base;
      if (v < range_.min * (1 - 1e-9) || v > range_.max * (1 + 1e-9))
        continue;
      // From 1 to 10000 (4 decades) only powers of ten get labels, from 1 to 100 also the 2s and
      // 5s, and from 2 to 8 (0.6 of a decade) every tick does.
      const bool major = decades > 3 ? m == 1 : decades > 0.7 ? (m == 1 || m == 2 || m == 5) : true;
      majors += major ? 1 : 0;
      ticks.push_back({v, major ? formatTickValue(v, std::max(0, -d)) : QString(), major});
    }
  }
  // A view from 2.1 to 2.9 holds no whole mantissa at all, so evenly spaced values take over.
  if (majors < 2)
    return linearTicks(wantedMajor);
  return ticks;
}

Range Axis::zoomedAround(double value, double factor) const {
  const double at = toMeasure(value);
  const double lo = toMeasure(range_.min);
  const double hi = toMeasure(range_.max);
  if (!std::isfinite(at) || !(factor > 0))
    return range_;
  // On a logarithmic axis from 1 to 100, zooming by 0.5 around 10 moves the measures 0 and 2 to
  // 0.5 and 1.5, giving about 3.16 to 31.6 with 10 still in the middle.
  return {fromMeasure(at + (lo - at) * factor), fromMeasure(at + (hi - at) * factor)};
}

Range Axis::padded(double low, double high, double margin) const {
  double lo = toMeasure(std::min(low, high));
  double hi = toMeasure(std::max(low, high));
  if (!std::isfinite(lo) || !std::isfinite(hi))
    return range_;
  double span = hi - lo;
  if (span <= 0) // a single value: a tenth of the present view around it
    span = 0.1 * (toMeasure(range_.max) - toMeasure(range_.min));
  // Widening in the measure keeps a logarithmic range positive: 1 to 100 with a margin of 0.1
  // becomes about 0.63 to 158.
  return {fromMeasure(lo - margin * span), fromMeasure(hi + margin * span)};
}

} // namespace refcalc::plot
