// The default beep and the scoped hourglass cursor.
#pragma once

#include <functional>

namespace platform {

// Sounds the default beep. Tests replace the sound with a hook to count beeps.
void beep();
void setBeepHook(std::function<void()> hook);  // empty restores the real beep

// Shows the hourglass while it lives and restores the previous cursor.
class Hourglass {
 public:
  Hourglass();
  ~Hourglass();
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace platform
