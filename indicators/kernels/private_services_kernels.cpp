// The kernels of indicators/private_services.cpp: its formulas run side by side
// in vector lanes and on the pool's threads, bit for bit as the plain formulas;
// built once for each width of vectors (width.h, kernel_table.h).
//
// Private-service indicators. The flows A[i][v][j] of the users go from the
// residence zone i to the service zone j in articulation v; B holds a zone
// quantity (supply, residents, prices). R is dataMatrix[2], except for
// SurpServ (dataMatrix[3]).
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "indicators/formula_steps.h"
#include "indicators/indicators.h"
#include "indicators/kernels/quotient_sums.h"
#include "indicators/kernels/width.h"
#include "indicators/kernels/zone_sums.h"

namespace kab::CORVANA_KERNELS {
namespace {

using zone_sums::rel;

using steps::rowTotals;

// The row of A from zone i in articulation v.
const float* rowOf(const Block& A, int v, int i, int Z, int N) {
  return &A[rel(i, v, 0, Z, N)];
}

// All flows reaching each zone j: Σ over v, then over origins i.
std::vector<float> inflows(const Block& A, int Z, int N) {
  return quotient_sums::columnTotals(N * Z, Z, [&](int r) { return rowOf(A, r / Z, r % Z, Z, N); });
}

// The priced flows reaching each zone j: Σ over v, then i, of A[i][v][j] ×
// B[i][v], each product formed in double.
std::vector<float> pricedInflows(const Block& A, const Block& B, int Z, int N) {
  const quotient_sums::Ranges ranges(Z);
  return quotient_sums::columnWalk(
      N, Z, Z, ranges, [&](int v, int i) { return rowOf(A, v, i, Z, N); },
      [&](int v, int i, int k, const float* a, float* s) {
        quotient_sums::addScaledPiece(s, a, B[static_cast<std::size_t>(i) * N + v], ranges.width(k));
      });
}

// The surplus of the services: Q = Σ over service zones k, then residence
// zones i, then articulations v, of safeDiv(A[i][v][k] × B[i][v], C[k]), in
// one float accumulator, and V[k] = Σ over v, then i, of A[i][v][k] ×
// B[i][v]. Q is one chain of additions that no thread can share: while one
// thread adds, the others gather the terms of the next bands of service
// zones from the rows of A, in a ring of slots, and the priced inflows V of
// those zones from the same reading.
class ServicesSurplus {
 public:
  ServicesSurplus(const Block& A, const Block& B, const Block& C, int Z, int N)
      : A_(A),
        B_(B),
        C_(C),
        Z_(Z),
        N_(N),
        rows_(static_cast<std::size_t>(Z) * N),
        bands_((Z + kBand - 1) / kBand),
        slots_(std::min(kSlots, bands_)),
        terms_(static_cast<std::size_t>(slots_) * kBand * rows_),
        V_(Z),
        ready_(bands_) {}

  // Q, with V filled in.
  float run() {
    const int workers = std::min(poolThreads(), 1 + kGatherers);
    parallelFor(workers, 1, [&](int first, int last) {
      for (int w = first; w < last; ++w) consumerTaken_.exchange(true) ? gather() : add();
    });
    return Q_;
  }

  const std::vector<float>& V() const { return V_; }

 private:
  static constexpr int kBand = 16, kSlots = 16, kGatherers = 8;

  // Claims band b, the next unclaimed, when its slot is free.
  bool claim(int b) {
    return b < consumed_.load(std::memory_order_acquire) + slots_ && next_.compare_exchange_strong(b, b + 1);
  }

  void gather() {
    for (int b = next_.load(); b < bands_; b = next_.load())
      if (claim(b))
        fill(b);
      else
        std::this_thread::yield();
  }

  // The chain: the bands in order, each gathered by this thread when no
  // other has claimed it yet.
  void add() {
    float Q = 0;
    for (int b = 0; b < bands_; ++b) {
      while (!ready_[b].load(std::memory_order_acquire))
        if (claim(b))
          fill(b);
        else
          std::this_thread::yield();
      const float* t = slot(b);
      const std::size_t n = static_cast<std::size_t>(std::min(kBand, Z_ - b * kBand)) * rows_;
      // A float sum of two floats rounds exactly as their double sum does.
      for (std::size_t x = 0; x < n; ++x) Q = Q + t[x];
      consumed_.store(b + 1, std::memory_order_release);
    }
    Q_ = Q;
  }

  float* slot(int b) { return &terms_[static_cast<std::size_t>(b % slots_) * kBand * rows_]; }

  // The terms of band b, service zone by service zone, and their V; the rows
  // by articulation, then residence zone, the order of V.
  void fill(int b) {
    const int k0 = b * kBand;
    if (Z_ - k0 >= kBand)
      fillBand<kBand>(k0, kBand, slot(b));
    else
      fillBand<1>(k0, Z_ - k0, slot(b));
    ready_[b].store(true, std::memory_order_release);
  }

  template <int Width>
  void fillBand(int k0, int count, float* t) {
    for (int q0 = 0; q0 < count; q0 += Width) fillColumns<Width>(k0 + q0, t + q0 * rows_);
  }

  // Width service zones from k0, their terms from t on, rows_ apart. The
  // rows of one articulation lie N rows apart: they are fetched a few ahead.
  template <int Width>
  void fillColumns(int k0, float* __restrict t) {
    constexpr int kAhead = 8;
    const float* __restrict A = A_.data();
    const float* __restrict B = B_.data();
    const std::size_t Z = Z_, N = N_, rows = rows_;
    float v[Width] = {}, divisor[Width], sentinel[Width];
    for (int q = 0; q < Width; ++q) {
      const float c = C_[k0 + q];
      divisor[q] = c == 0.0f ? 1.0f : c;
      sentinel[q] = c == 0.0f ? 1.0f : 0.0f;
    }
    for (std::size_t art = 0; art < N; ++art)
      for (std::size_t r = art; r < rows; r += N) {
        const float* a = &A[r * Z + k0];
        if (r + kAhead * N < rows) __builtin_prefetch(a + kAhead * N * Z);
        const double price = B[r];
        for (int q = 0; q < Width; ++q) {
          const double p = a[q] * price;
          v[q] = static_cast<float>(v[q] + p);
          // safeDiv(float(p), C[k]): the division taken whatever the
          // divisor, the sentinel chosen where C[k] is 0.
          const float x = static_cast<float>(p), quotient = x / divisor[q];
          t[q * rows + r] = sentinel[q] == 0.0f ? quotient : x != 0.0f ? static_cast<float>(99999999.0) : 0.0f;
        }
      }
    std::copy(v, v + Width, &V_[k0]);
  }

  const Block &A_, &B_, &C_;
  const int Z_, N_;
  const std::size_t rows_;
  const int bands_, slots_;
  std::vector<float> terms_, V_;
  std::vector<std::atomic<bool>> ready_;
  std::atomic<int> next_{0}, consumed_{0};
  std::atomic<bool> consumerTaken_{false};
  float Q_ = 0;
};

}  // namespace

// R[i] = Σ over j of safeDiv(O, D) × B[j], with O = Σ v A[i][v][j] and
// D = Σ v Σ h A[h][v][j] (the same for every i, summed once). With one
// articulation O is the row itself (0 + x differs from x only for a -0,
// whose term leaves the sum as it was); with more, O is summed in the walk
// that sums D, which reads every flow once.
void PotenzFruizTot(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const float* B = dataMatrix[1].data();
  float* R = dataMatrix[2].data();
  if (N == 1)
    return quotient_sums::allRows(
        Z, Z, [&](int i) { return rowOf(A, 0, i, Z, N); }, inflows(A, Z, N), B, R);
  // O range by range, each range's zones one after another, so that a
  // range's piece of O stays near its core while the articulations pass
  // over it: the piece of zone i in the range [j0, j0 + n) of j at Z × j0 +
  // i × n.
  const quotient_sums::Ranges ranges(Z);
  // Every value of O is written before it is read: none is cleared first.
  const auto O = std::make_unique_for_overwrite<float[]>(static_cast<std::size_t>(Z) * Z);
  auto piece = [&](int k, int i) {
    return &O[static_cast<std::size_t>(Z) * ranges.first(k) + static_cast<std::size_t>(i) * ranges.width(k)];
  };
  const std::vector<float> D = quotient_sums::columnWalk(
      N, Z, Z, ranges, [&](int v, int i) { return rowOf(A, v, i, Z, N); },
      [&](int v, int i, int k, const float* a, float* s) {
        float* o = piece(k, i);
        const int n = ranges.width(k);
        quotient_sums::addPiece(s, a, n);
        if (v == 0) std::fill_n(o, n, 0.0f);  // O starts from 0
        quotient_sums::addPiece(o, a, n);
      });
  const bool zeroD = quotient_sums::anyZero(D);
  const int side = quotient_sums::groupRows(), groups = (Z + side - 1) / side;
  parallelFor(groups, leastRows(static_cast<long long>(Z) * side), [&](int first, int last) {
    for (int g = first; g < last; ++g) {
      const int i0 = g * side;
      float s[quotient_sums::kWideGroup] = {};
      for (int k = 0; k < ranges.count(); ++k) {
        // A group short of zones repeats its last zone.
        const float* x[quotient_sums::kWideGroup];
        for (int q = 0; q < side; ++q) x[q] = piece(k, std::min(Z - 1, i0 + q));
        const int j0 = ranges.first(k);
        quotient_sums::groupSums(x, side, &D[j0], B + j0, ranges.width(k), zeroD, s);
      }
      std::copy(s, s + std::min(side, Z - i0), R + i0);
    }
  });
}

// R[i][v] = safeDiv(Σ j A[i][v][j], B[i][v]).
void TassoFruiz1(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const std::vector<float> out =
      zone_sums::perOriginByArt(Z, N, [&](int i, int v, int j) { return A[rel(i, v, j, Z, N)]; });
  for (std::size_t k = 0; k < out.size(); ++k) dataMatrix[2][k] = safeDiv(out[k], dataMatrix[1][k]);
}

// R[i] = safeDiv(Σ v Σ j A[i][v][j], Σ v B[i][v]).
void TassoFruiz2(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const std::vector<float> out = zone_sums::perOrigin(Z, N, [&](int i, int v, int j) { return A[rel(i, v, j, Z, N)]; });
  const std::vector<float> residents = rowTotals(dataMatrix[1], Z, N);
  for (int i = 0; i < Z; ++i) dataMatrix[2][i] = safeDiv(out[i], residents[i]);
}

// R[j][v] = safeDiv(Σ i A[i][v][j], B[j][v]).
void TassoUtilizzo1(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& A = dataMatrix[0];
  const std::vector<float> in =
      zone_sums::perDestinationByArt(Z, N, [&](int i, int v, int j) { return A[rel(i, v, j, Z, N)]; });
  for (std::size_t k = 0; k < in.size(); ++k) dataMatrix[2][k] = safeDiv(in[k], dataMatrix[1][k]);
}

// R[j] = safeDiv(Σ v Σ i A[i][v][j], Σ v B[j][v]).
void TassoUtilizzo2(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const std::vector<float> in = inflows(dataMatrix[0], Z, N);
  const std::vector<float> supply = rowTotals(dataMatrix[1], Z, N);
  for (int j = 0; j < Z; ++j) dataMatrix[2][j] = safeDiv(in[j], supply[j]);
}

// R[j] = Σ v Σ i A[i][v][j] × B[i][v]: each flow at the price of its
// residence zone and category.
void RicavoTot(Blocks& dataMatrix, int numRows, int numArt) {
  const std::vector<float> revenue = pricedInflows(dataMatrix[0], dataMatrix[1], numRows, numArt);
  std::copy(revenue.begin(), revenue.end(), dataMatrix[2].begin());
}

// R[j] = V − (Q × C[j]) / Z, V the priced inflows of j (as RicavoTot) and Q
// the priced flows over the C of their service zone, summed once.
void SurpServ(Blocks& dataMatrix, int numRows, int numArt) {
  const int Z = numRows, N = numArt;
  const Block& C = dataMatrix[2];
  ServicesSurplus surplus(dataMatrix[0], dataMatrix[1], C, Z, N);
  const float Q = surplus.run();
  const std::vector<float>& V = surplus.V();
  for (int j = 0; j < Z; ++j) dataMatrix[3][j] = static_cast<float>(V[j] - double(Q) * C[j] / Z);
}

}  // namespace kab::CORVANA_KERNELS
