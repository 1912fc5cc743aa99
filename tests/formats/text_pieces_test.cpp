/*
 * Writes numbered pieces through writeTextPieces on four pool threads, with and without the finest
 * split, and compares the file with the same text built in a plain loop. A second test expects
 * false from a device that takes no data.
 */
#include "formats/text_pieces.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/thread_pool.h"
#include "tests/support/drive_root.h"

namespace {

// Whatever the split into batches, the pieces follow what the stream held
// before them, in their order; pieces without text leave nothing.
TEST(TextPieces, PiecesFollowTheStreamInTheirOrder) {
  const testing_support::TempDriveRoot drive;
  const std::string path = drive.root() + "/pieces.txt";
  for (const bool finest : {false, true}) {
    kab::setPoolThreads(4, finest);
    for (const int count : {0, 1, 7, 300}) {
      std::FILE* f = std::fopen(path.c_str(), "wb");
      std::fputs("head\n", f);
      ASSERT_TRUE(kab::writeTextPieces(f, count, [](int k, std::string& text) {
        if (k % 3 != 2) text += std::to_string(k) + std::string(static_cast<std::size_t>(k % 5), '.') + "\n";
      }));
      std::fclose(f);
      std::string expected = "head\n";
      for (int k = 0; k < count; ++k)
        if (k % 3 != 2) expected += std::to_string(k) + std::string(static_cast<std::size_t>(k % 5), '.') + "\n";
      EXPECT_EQ(testing_support::fileBytes(path), expected) << count << " pieces, finest " << finest;
    }
  }
  // The setting outlives the test, so without this later tests would keep the four threads.
  kab::setPoolThreads(0);
}

TEST(TextPieces, AFailedWriteIsTold) {
  // Linux opens this device for writing but fails the writes as if the disk were full.
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  EXPECT_FALSE(kab::writeTextPieces(full, 50, [](int, std::string& text) { text.assign(1000, 'x'); }));
  std::fclose(full);
}

}  // namespace
