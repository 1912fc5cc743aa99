// What the import of the commuting matrix keeps of the file and how it
// articulates it, as the import box and the command line choose it.
#pragma once

#include <string>

namespace kab {

enum class CommutingReason { All, Study, Work };
enum class CommutingResidence { All, Household, Institution };
// The articulations of the operand: none, or by one of the file's fields.
// Sex and reason come from the exact counts (S records); means, departure
// time and duration only from the estimates (L records).
enum class CommutingSplit { None, Sex, Reason, Means, Departure, Duration };

struct CommutingOptions {
  CommutingReason reason = CommutingReason::All;
  CommutingResidence residence = CommutingResidence::All;
  CommutingSplit split = CommutingSplit::None;
  std::string changesPath;  // a CSV of old;new codes of comuni merged or renamed, "" for none
};

}  // namespace kab
