#include "core/thread_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace kab {

namespace {

// More ranges than threads, so that a thread slowed by the rest of the
// machine does not hold the others up.
constexpr int kRangesPerThread = 4;

int hardwareThreads() {
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// One call of parallelFor: range k is [count * k / ranges, count * (k + 1) / ranges).
struct Job {
  Job(const std::function<void(int, int)>& b, int c, int r) : body(&b), count(c), ranges(r) {}

  const std::function<void(int, int)>* body;
  int count;
  int ranges;
  std::atomic<int> next{0};
  std::exception_ptr error;
  std::mutex errorMutex;

  void work() {
    for (int k = next.fetch_add(1); k < ranges; k = next.fetch_add(1)) {
      const int first = static_cast<int>(static_cast<long long>(count) * k / ranges);
      const int last = static_cast<int>(static_cast<long long>(count) * (k + 1) / ranges);
      try {
        (*body)(first, last);
      } catch (...) {
        std::lock_guard<std::mutex> lock(errorMutex);
        if (!error) error = std::current_exception();
      }
    }
  }
};

// Set on the threads of the pool and on a caller while its job runs: a call
// from inside a job runs on its own thread.
thread_local bool insideJob = false;

struct Inside {
  Inside() { insideJob = true; }
  ~Inside() { insideJob = false; }
  Inside(const Inside&) = delete;
  Inside& operator=(const Inside&) = delete;
};

// Waits until `ready` holds, for a fifth of a millisecond at most: a thread
// that is awake takes the next job at once, where waking a sleeping one costs
// the system's scheduler far more (half a millisecond per job on some virtual
// machines). True when `ready` held.
template <typename Ready>
bool spinUntil(Ready ready) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::microseconds(200);
  for (int k = 0;; ++k) {
    if (ready()) return true;
#if defined(__x86_64__)
    __builtin_ia32_pause();
#endif
    if (k % 64 == 63 && Clock::now() > end) return false;
  }
}

class Pool {
 public:
  ~Pool() { stopWorkers(); }

  int threads() const { return threads_; }
  bool finest() const { return finest_; }

  void configure(int threads, bool finest) {
    std::lock_guard<std::mutex> use(use_);
    stopWorkers();
    threads_ = threads > 0 ? threads : hardwareThreads();
    finest_ = finest;
  }

  void run(int count, int least, const std::function<void(int, int)>& body) {
    if (count <= 0) return;
    clearVectorState();
    std::unique_lock<std::mutex> use(use_, std::defer_lock);
    if (insideJob || !use.try_lock()) return body(0, count);
    const Inside inside;
    const int ranges = finest_ ? count : std::min(count / std::max(least, 1), threads_ * kRangesPerThread);
    if (threads_ == 1 || ranges <= 1) return body(0, count);
    startWorkers();
    Job job(body, count, ranges);
    {
      // Under the mutex: a worker about to sleep either sees the new job or
      // is counted among the sleepers before the count is read below.
      std::lock_guard<std::mutex> lock(mutex_);
      job_.store(&job, std::memory_order_relaxed);
      busy_.store(static_cast<int>(workers_.size()), std::memory_order_relaxed);
      generation_.fetch_add(1, std::memory_order_release);
    }
    if (sleepers_.load() > 0) wake_.notify_all();
    job.work();
    // Every worker takes every job, so that none still holds this one after.
    const auto finished = [this] { return busy_.load(std::memory_order_acquire) == 0; };
    if (!spinUntil(finished)) {
      std::unique_lock<std::mutex> lock(mutex_);
      done_.wait(lock, finished);
    }
    if (job.error) std::rethrow_exception(job.error);
  }

 private:
  void startWorkers() {
    if (!workers_.empty()) return;
    stop_ = false;
    for (int t = 1; t < threads_; ++t) workers_.emplace_back([this, seen = generation_.load()] { serve(seen); });
  }

  void stopWorkers() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
  }

  // A worker's loop; `seen` is the last job it has been offered. It waits
  // awake for a while after each job, then asleep.
  void serve(unsigned seen) {
    insideJob = true;
    const auto offered = [&] { return stop_ || generation_.load(std::memory_order_acquire) != seen; };
    for (;;) {
      if (!spinUntil(offered)) {
        std::unique_lock<std::mutex> lock(mutex_);
        ++sleepers_;
        wake_.wait(lock, offered);
        --sleepers_;
      }
      if (stop_) return;
      seen = generation_.load(std::memory_order_acquire);
      job_.load(std::memory_order_relaxed)->work();
      if (busy_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        std::lock_guard<std::mutex> lock(mutex_);
        done_.notify_one();
      }
    }
  }

  std::mutex use_;  // held by the one caller whose job runs
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> workers_;
  int threads_ = hardwareThreads();
  bool finest_ = false;
  std::atomic<bool> stop_ = false;
  std::atomic<unsigned> generation_ = 0;
  std::atomic<Job*> job_ = nullptr;
  std::atomic<int> busy_ = 0;
  std::atomic<int> sleepers_ = 0;
};

Pool& pool() {
  static Pool instance;
  return instance;
}

}  // namespace

void clearVectorState() {
#if defined(__x86_64__)
  // Whether the processor has the upper halves at all, asked once.
  static const bool avx = __builtin_cpu_supports("avx");
  if (avx) __asm__ volatile("vzeroupper" ::: "memory");
#endif
}

void parallelFor(int count, int least, const std::function<void(int, int)>& body) {
  pool().run(count, least, body);
}

int poolThreads() {
  return pool().threads();
}

bool poolSplitsFinest() {
  return pool().finest();
}

void setPoolThreads(int threads, bool finest) {
  pool().configure(threads, finest);
}

}  // namespace kab
