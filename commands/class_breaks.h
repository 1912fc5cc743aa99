// Class limits made from the values themselves: quantiles, natural breaks,
// round ("pretty") limits and head/tail breaks.
//
// Each function answers the limits in the form the map's classes take them:
// limits[0] is the lower bound of class 0 and limits[j] (j >= 1) the upper
// limit of class j - 1, which the class includes; the last class reaches the
// largest value. So n limits make n classes. No class is empty of values
// unless the limits are round ones, and never more classes than `classes`
// (head/tail breaks: than `maxClasses`) nor than distinct values. Values that
// are not finite numbers are left out; with no value left there is no limit.
#pragma once

#include <vector>

namespace kab {

// Classes of (nearly) equal count in ascending order: class j takes the sorted
// values from j * n / classes up to (j + 1) * n / classes; its upper limit is
// its largest value. Equal values never part: a class whose upper limit equals
// the previous one is merged into it.
std::vector<double> QuantileBreaks(const std::vector<double>& values, int classes);

// Natural breaks (Fisher-Jenks): the partition of the sorted values into at
// most `classes` runs with the least sum of squared deviations from the
// runs' means, exactly. Upper limits are the largest value of each class.
std::vector<double> NaturalBreaks(const std::vector<double>& values, int classes);

// Limits on round numbers: the smallest step of 1, 2 or 5 times a power of ten
// whose classes, from a multiple of the step at or below `min`, cover `max`
// in at most `classes` steps.
std::vector<double> PrettyBreaks(double min, double max, int classes);

// Head/tail breaks for heavy-tailed values: split at the mean, and split the
// head (the values above the mean) again at its own mean while it holds less
// than 40% of the values it came from and more than one value, up to
// `maxClasses` classes. The lower bound is the least value.
std::vector<double> HeadTailBreaks(const std::vector<double>& values, int maxClasses);

}  // namespace kab
