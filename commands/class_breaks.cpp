#include "commands/class_breaks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kab {

namespace {

// The finite values in ascending order: a value that is not a number (or an
// infinite one) has no class and would break the ordering.
std::vector<double> sorted(const std::vector<double>& values) {
  std::vector<double> finite;
  for (double v : values)
    if (std::isfinite(v)) finite.push_back(v);
  std::sort(finite.begin(), finite.end());
  return finite;
}

// The distinct values in ascending order with how often each occurs.
struct Runs {
  std::vector<double> value;
  std::vector<double> weight;
};

Runs distinctRuns(const std::vector<double>& ascending) {
  Runs runs;
  for (double v : ascending) {
    if (!runs.value.empty() && runs.value.back() == v) {
      runs.weight.back() += 1.0;
    } else {
      runs.value.push_back(v);
      runs.weight.push_back(1.0);
    }
  }
  return runs;
}

// Squared deviations of any run of distinct values from prefix sums. The
// values are centred on their mean first and summed in long double, so that
// populations in the millions keep their small differences.
class RunCosts {
 public:
  explicit RunCosts(const Runs& runs) : w_(runs.value.size() + 1), s1_(w_.size()), s2_(w_.size()) {
    long double total = 0, count = 0;
    for (std::size_t i = 0; i < runs.value.size(); ++i) {
      total += runs.value[i] * runs.weight[i];
      count += runs.weight[i];
    }
    const long double centre = total / count;
    for (std::size_t i = 0; i < runs.value.size(); ++i) {
      const long double x = runs.value[i] - centre, w = runs.weight[i];
      w_[i + 1] = w_[i] + w;
      s1_[i + 1] = s1_[i] + w * x;
      s2_[i + 1] = s2_[i] + w * x * x;
    }
  }

  // Runs first .. last, both included.
  long double operator()(std::size_t first, std::size_t last) const {
    const long double w = w_[last + 1] - w_[first], s1 = s1_[last + 1] - s1_[first];
    const long double cost = s2_[last + 1] - s2_[first] - s1 * s1 / w;
    return cost > 0 ? cost : 0;
  }

 private:
  std::vector<long double> w_, s1_, s2_;
};

// The optimal partition of the runs into `classes` classes by dynamic
// programming over the start of the last class. That start never moves left
// when the last run moves right, so each layer is found by divide and
// conquer over the runs: O(classes * m log m) and still exact.
class FisherJenks {
 public:
  FisherJenks(const RunCosts& cost, std::size_t runs, int classes)
      : cost_(cost), m_(runs), previous_(runs), current_(runs), start_(static_cast<std::size_t>(classes)) {
    for (std::size_t j = 0; j < m_; ++j) previous_[j] = cost_(0, j);
    start_[0].assign(m_, 0);
    for (std::size_t c = 1; c < start_.size(); ++c) {
      start_[c].assign(m_, 0);
      layer(c, c, m_ - 1, c, m_ - 1);
      std::swap(previous_, current_);
    }
  }

  // The first run of each class, class 0 first.
  std::vector<std::size_t> starts() const {
    std::vector<std::size_t> first(start_.size());
    std::size_t last = m_ - 1;
    for (std::size_t c = start_.size(); c-- > 0;) {
      first[c] = start_[c][last];
      if (c > 0) last = first[c] - 1;
    }
    return first;
  }

 private:
  // Best costs of c + 1 classes ending at runs lo..hi, whose last class
  // starts between first and last.
  void layer(std::size_t c, std::size_t lo, std::size_t hi, std::size_t first, std::size_t last) {
    if (lo > hi) return;
    const std::size_t j = lo + (hi - lo) / 2;
    long double best = std::numeric_limits<long double>::infinity();
    std::size_t bestStart = first;
    for (std::size_t i = first; i <= std::min(last, j); ++i) {
      const long double total = previous_[i - 1] + cost_(i, j);
      if (total < best) {
        best = total;
        bestStart = i;
      }
    }
    current_[j] = best;
    start_[c][j] = bestStart;
    if (j > lo) layer(c, lo, j - 1, first, bestStart);
    layer(c, j + 1, hi, bestStart, last);
  }

  const RunCosts& cost_;
  std::size_t m_;
  std::vector<long double> previous_, current_;  // best costs of the layer before and of this one
  std::vector<std::vector<std::size_t>> start_;  // start_[c][j]: first run of class c when run j ends it
};

double mean(const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

// Limits from the least value on: each candidate in ascending order that is
// above the last limit and below the largest value, so no class is empty.
std::vector<double> limitsWithin(const std::vector<double>& ascending, const std::vector<double>& candidates) {
  std::vector<double> limits{ascending.front()};
  for (double c : candidates)
    if (c > limits.back() && c < ascending.back()) limits.push_back(c);
  return limits;
}

}  // namespace

std::vector<double> QuantileBreaks(const std::vector<double>& values, int classes) {
  const std::vector<double> v = sorted(values);
  if (v.empty()) return {};
  const std::size_t n = v.size();
  const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(std::max(classes, 1)), n);
  std::vector<double> limits{v.front()};
  for (std::size_t j = 1; j < k; ++j) {
    const double upper = v[j * n / k - 1];
    // A limit that repeats the one before would leave its class empty; one
    // at the largest value would empty the last class.
    if ((limits.size() > 1 && upper == limits.back()) || upper >= v.back()) continue;
    limits.push_back(upper);
  }
  return limits;
}

std::vector<double> NaturalBreaks(const std::vector<double>& values, int classes) {
  // Equal values never part, so the classes are runs of distinct values.
  const Runs runs = distinctRuns(sorted(values));
  if (runs.value.empty()) return {};
  const std::size_t m = runs.value.size();
  const int k = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(classes, 1)), m));
  const RunCosts cost(runs);
  const std::vector<std::size_t> first = FisherJenks(cost, m, k).starts();
  std::vector<double> limits{runs.value.front()};
  for (std::size_t c = 1; c < first.size(); ++c) limits.push_back(runs.value[first[c] - 1]);
  return limits;
}

std::vector<double> PrettyBreaks(double min, double max, int classes) {
  const int k = std::max(classes, 1);
  if (!(max > min) || !std::isfinite(max - min)) return {min};
  // Steps of 1, 2 and 5 from the power of ten at or below the width of k
  // equal classes; a step as wide as the whole range needs at most two.
  const double raw = (max - min) / k;
  const int firstExponent = static_cast<int>(std::floor(std::log10(raw)));
  for (int e = firstExponent; e <= firstExponent + 2; ++e) {
    for (const double mantissa : {1.0, 2.0, 5.0}) {
      // Negative powers are divisions, so that 0.1 steps give 0.3, not 0.30000000000000004.
      const double unit = e >= 0 ? std::pow(10.0, e) : 1.0 / std::pow(10.0, -e);
      const double step = mantissa * unit;
      const double first = std::floor(min / step + 1e-9);
      const double lo = first * step;
      const double count = std::ceil((max - lo) / step - 1e-9);
      if (count > k && k > 1) continue;
      std::vector<double> limits;
      for (int j = 0; j < std::max(1.0, std::min<double>(count, k)); ++j) {
        const double multiple = (first + j) * mantissa;
        limits.push_back(e >= 0 ? multiple * unit : multiple / std::pow(10.0, -e));
      }
      return limits;
    }
  }
  return {min};
}

std::vector<double> HeadTailBreaks(const std::vector<double>& values, int maxClasses) {
  std::vector<double> head = sorted(values);
  if (head.empty()) return {};
  std::vector<double> limits{head.front()};
  while (static_cast<int>(limits.size()) < maxClasses) {
    const double mu = mean(head);
    std::vector<double> above;
    for (double v : head)
      if (v > mu) above.push_back(v);
    if (above.empty()) break;  // all equal: nothing to split
    limits.push_back(mu);
    if (!(above.size() > 1 && static_cast<double>(above.size()) < 0.4 * static_cast<double>(head.size()))) break;
    head = std::move(above);
  }
  return limits;
}

double Percentile(const std::vector<double>& ascending, double p) {
  const double h = static_cast<double>(ascending.size() - 1) * p;
  const auto lo = static_cast<std::size_t>(std::floor(h));
  if (lo + 1 >= ascending.size()) return ascending.back();
  return ascending[lo] + (h - static_cast<double>(lo)) * (ascending[lo + 1] - ascending[lo]);
}

std::vector<double> PercentileBreaks(const std::vector<double>& values) {
  const std::vector<double> v = sorted(values);
  if (v.empty()) return {};
  std::vector<double> candidates;
  for (const double p : {0.01, 0.10, 0.50, 0.90, 0.99}) candidates.push_back(Percentile(v, p));
  return limitsWithin(v, candidates);
}

std::vector<double> BoxMapBreaks(const std::vector<double>& values) {
  const std::vector<double> v = sorted(values);
  if (v.empty()) return {};
  const double q1 = Percentile(v, 0.25), q2 = Percentile(v, 0.5), q3 = Percentile(v, 0.75);
  const double reach = 1.5 * (q3 - q1);
  // A fence makes a limit only when some value lies beyond it.
  return limitsWithin(v, {q1 - reach, q1, q2, q3, q3 + reach});
}

std::vector<double> StandardDeviationBreaks(const std::vector<double>& values) {
  const std::vector<double> v = sorted(values);
  if (v.empty()) return {};
  const double mu = mean(v);
  double squares = 0;
  for (double x : v) squares += (x - mu) * (x - mu);
  const double sigma = std::sqrt(squares / static_cast<double>(v.size()));
  if (!(sigma > 0)) return {v.front()};
  std::vector<double> candidates;
  for (int k = -7; k <= 7; ++k) candidates.push_back(mu + k * sigma);
  return limitsWithin(v, candidates);
}

std::vector<double> LogarithmicBreaks(const std::vector<double>& values, int classes) {
  const std::vector<double> v = sorted(values);
  if (v.empty()) return {};
  const auto firstPositive = std::upper_bound(v.begin(), v.end(), 0.0);
  if (firstPositive == v.end() || !(v.back() > *firstPositive)) return {v.front()};
  const double low = std::log10(*firstPositive), high = std::log10(v.back());
  const int k = std::max(classes, 1);
  std::vector<double> candidates;
  for (int j = 1; j < k; ++j) candidates.push_back(std::pow(10.0, low + (high - low) * j / k));
  return limitsWithin(v, candidates);
}

std::vector<double> UniqueValueBreaks(const std::vector<double>& values, int maxClasses) {
  const Runs runs = distinctRuns(sorted(values));
  if (runs.value.empty()) return {};
  const std::size_t k = std::min<std::size_t>(runs.value.size(), static_cast<std::size_t>(std::max(maxClasses, 1)));
  std::vector<double> limits{runs.value.front()};
  for (std::size_t j = 0; j + 1 < k; ++j) limits.push_back(runs.value[j]);
  return limits;
}

}  // namespace kab
