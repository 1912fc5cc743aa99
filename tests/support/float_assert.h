// Exact comparison of float blocks that names every differing cell with the
// expected value, the value got and their difference.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <vector>

inline ::testing::AssertionResult sameFloats(const std::vector<float>& expected,
                                             const std::vector<float>& got) {
  std::ostringstream out;
  out.precision(9);
  if (expected.size() != got.size()) out << "size " << got.size() << ", expected " << expected.size();
  for (std::size_t k = 0; k < got.size() && k < expected.size(); ++k)
    if (!(expected[k] == got[k]))
      out << "\n  [" << k << "] expected " << expected[k] << ", got " << got[k] << ", difference "
          << double(got[k]) - double(expected[k]);
  if (out.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << out.str();
}
