#include "indicators/thread_pool.h"

#include <algorithm>
#include <atomic>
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
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = &job;
      busy_ = static_cast<int>(workers_.size());
      ++generation_;
    }
    wake_.notify_all();
    job.work();
    {
      std::unique_lock<std::mutex> lock(mutex_);
      done_.wait(lock, [this] { return busy_ == 0; });
      job_ = nullptr;
    }
    if (job.error) std::rethrow_exception(job.error);
  }

 private:
  void startWorkers() {
    if (!workers_.empty()) return;
    stop_ = false;
    for (int t = 1; t < threads_; ++t) workers_.emplace_back([this, seen = generation_] { serve(seen); });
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

  // A worker's loop; `seen` is the last job it has been offered.
  void serve(unsigned seen) {
    insideJob = true;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
      Job* job = job_;
      lock.unlock();
      job->work();
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::mutex use_;  // held by the one caller whose job runs
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> workers_;
  int threads_ = hardwareThreads();
  bool finest_ = false;
  bool stop_ = false;
  unsigned generation_ = 0;
  Job* job_ = nullptr;
  int busy_ = 0;
};

Pool& pool() {
  static Pool instance;
  return instance;
}

}  // namespace

void clearVectorState() {
#if defined(__x86_64__)
  static const bool wideVectors = __builtin_cpu_supports("avx");
  if (wideVectors) __asm__ volatile("vzeroupper" ::: "memory");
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
