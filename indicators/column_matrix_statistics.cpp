// Column and matrix statistics of the first operand, as the lines of the list
// window: per articulation a "<name>" header and its statistics.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "indicators/indicators.h"
#include "indicators/kernel_entries.h"
#include "indicators/kernels/kernel_table.h"

namespace kab {

namespace {

template <typename... Args>
std::string format(const char* fmt, Args... args) {
  const int size = std::snprintf(nullptr, 0, fmt, args...);
  std::string text(size, '\0');
  std::snprintf(text.data(), size + 1, fmt, args...);
  return text;
}

// A name of the list, or an empty one past its end.
const char* nameAt(const std::vector<std::string>& names, int k) {
  return k < static_cast<int>(names.size()) ? names[k].c_str() : "";
}

constexpr const char* kNoValues = "   Nessun valore: l'operando non ha righe";

}  // namespace

// Per column: the mean, the population variance (divisor Z) and the standard
// deviation, with float accumulators; each square is formed in double.
std::vector<std::string> MedVarDev(const Block& a, int numRows, int numColumns,
                                   const std::vector<std::string>& dataNames) {
  std::vector<std::string> lines;
  for (int c = 0; c < numColumns; ++c) {
    lines.push_back(format("<%s>", nameAt(dataNames, c)));
    float sum = 0;
    for (int i = 0; i < numRows; ++i) sum = static_cast<float>(double(sum) + a[i * numColumns + c]);
    // A filtered operand of a zone without comuni has no rows: its mean and
    // variance are 0 rather than 0 / 0.
    const float av = numRows > 0 ? static_cast<float>(double(sum) / numRows) : 0.0f;
    float squares = 0;
    for (int i = 0; i < numRows; ++i) {
      const double d = double(a[i * numColumns + c]) - av;
      squares = static_cast<float>(double(squares) + d * d);
    }
    const float var = numRows > 0 ? static_cast<float>(double(squares) / numRows) : 0.0f;
    const float dev = static_cast<float>(std::sqrt(double(var)));
    lines.push_back(format("   Media: %f", double(av)));
    lines.push_back(format("   Varianza: %f", double(var)));
    lines.push_back(format("   Deviazione Standard: %f", double(dev)));
  }
  return lines;
}

// Per column: the smallest and the largest value and the rows where they
// first occur.
std::vector<std::string> MinMaxCol(const Block& a, int numRows, int numColumns,
                                   const std::vector<std::string>& dataNames,
                                   const std::vector<std::string>& rowNames) {
  std::vector<std::string> lines;
  for (int c = 0; c < numColumns; ++c) {
    lines.push_back(format("<%s>", nameAt(dataNames, c)));
    // An operand without rows (a filter zone without comuni) has no extremes:
    // it says so rather than print the search's start values.
    if (numRows == 0) {
      lines.push_back(kNoValues);
      continue;
    }
    Extremes e;
    for (int i = 0; i < numRows; ++i) e.visit(a[i * numColumns + c], i);
    lines.push_back(format("   Min: %f  [%s]", double(e.min), nameAt(rowNames, e.minAt)));
    lines.push_back(format("   Max: %f  [%s]", double(e.max), nameAt(rowNames, e.maxAt)));
  }
  return lines;
}

std::vector<Extremes> matrixExtremes(const Block& a, int numRows, int numArt) {
  if (const auto kernel = kernels().matrixExtremes) return kernel(a, numRows, numArt);
  std::vector<Extremes> extremes(numArt);
  for (int c = 0; c < numArt; ++c)
    for (int i = 0; i < numRows; ++i)
      for (int j = 0; j < numRows; ++j) extremes[c].visit(a[(i * numArt + c) * numRows + j], i * numRows + j);
  return extremes;
}

// Per articulation: the smallest and the largest value of the matrix and the
// pair of zones where they first occur, origins outer.
std::vector<std::string> MinMaxMat(const Block& a, int numRows, int numArt, const std::vector<std::string>& dataNames,
                                   const std::vector<std::string>& rowNames) {
  std::vector<std::string> lines;
  const int z = std::max(numRows, 1);  // a pair index of an operand without rows is 0
  const std::vector<Extremes> extremes = matrixExtremes(a, numRows, numArt);
  for (int c = 0; c < numArt; ++c) {
    lines.push_back(format("<%s>", nameAt(dataNames, c)));
    if (numRows == 0) {
      lines.push_back(kNoValues);
      continue;
    }
    const Extremes& e = extremes[c];
    lines.push_back(
        format("   Min: %f  [%s,%s]", double(e.min), nameAt(rowNames, e.minAt / z), nameAt(rowNames, e.minAt % z)));
    lines.push_back(
        format("   Max: %f  [%s,%s]", double(e.max), nameAt(rowNames, e.maxAt / z), nameAt(rowNames, e.maxAt % z)));
  }
  return lines;
}

}  // namespace kab
