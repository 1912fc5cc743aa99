// Class limits made from the values themselves: quantiles, natural breaks,
// round ("pretty") limits and head/tail breaks.
//
// Each function answers the limits in the form the map's classes take them:
// limits[0] is the lower bound of class 0 and limits[j] (j >= 1) the upper
// limit of class j - 1, which the class includes; the last class reaches the
// largest value. So n limits make n classes. No class is empty of values
// unless the limits are round ones or fixed fractions of the distribution
// (percentiles, quartiles, standard deviations), and never more classes than `classes`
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

// The p-th fraction of the sorted values read by linear interpolation between
// the two nearest ranks, h = (n - 1) p, as numpy's and R's default quantile.
// `ascending` holds at least one value.
double Percentile(const std::vector<double>& ascending, double p);

// A percentile map: classes up to the 1st, 10th, 50th, 90th and 99th
// percentile and above it; limits that repeat or reach the largest value are
// left out, so ties give fewer classes.
std::vector<double> PercentileBreaks(const std::vector<double>& values);

// A box map: the quartiles and the fences 1.5 times the interquartile range
// beyond them. Values at or below the lower fence and above the upper one are
// the outliers, each side a class of its own, present only when there are any.
std::vector<double> BoxMapBreaks(const std::vector<double>& values);

// Classes one standard deviation wide on either side of the mean: limits at
// mean + k sigma for every whole k whose limit falls strictly between the
// least and the largest value, at most seven from the mean on either side
// (the outer classes take the rest). Sigma is the population's, the sum of
// squared deviations over n.
std::vector<double> StandardDeviationBreaks(const std::vector<double>& values);

// Classes of equal width in log10 between the least value above 0 and the
// largest; values at or below 0 fall in the first class. With no value above
// 0, or only one, one class.
std::vector<double> LogarithmicBreaks(const std::vector<double>& values, int classes);

// One class per distinct value, up to `maxClasses`; the last class takes the
// values beyond. Class 0 ends at the least value, class j at the j-th.
std::vector<double> UniqueValueBreaks(const std::vector<double>& values, int maxClasses);

}  // namespace kab
