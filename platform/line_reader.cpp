/*
 * Splits a file into lines, where next gathers one line from as many buffer chunks as it spans.
 */
#include "platform/line_reader.h"

#include <algorithm>

namespace platform {

bool LineReader::fill() {
  if (pos_ < end_) return true;
  end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  pos_ = 0;
  return end_ > 0;
}

bool LineReader::next(std::string& line) {
  line.clear();
  cut_ = false;
  bool any = false;
  const bool crEnds = ends_ == LineEnds::CrOrLf;
  while (fill()) {
    any = true;
    const char* start = buffer_.data() + pos_;
    const char* stop = buffer_.data() + end_;
    const char* p = start;
    while (p != stop && *p != '\n' && !(crEnds && *p == '\r')) ++p;
    const auto length = static_cast<std::size_t>(p - start);
    // What exceeds the room is dropped but still consumed, so the next call starts at the next
    // line. With a limit of 199 and 150 characters kept, a piece of 80 adds 49.
    const std::size_t room = maxLength_ - std::min(maxLength_, line.size());
    if (length > room) cut_ = true;
    line.append(start, std::min(room, length));
    pos_ += length;
    if (p == stop) continue;
    ++pos_;
    // After a carriage return one more byte goes, normally the line feed.
    if (*p == '\r' && fill()) ++pos_;
    break;
  }
  // Done after the loop because the CR and its LF may fall in different chunks.
  if (!crEnds && !line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

}  // namespace platform
