// SCROLLBOX: the list window of the statistics. It is not modal: it lives
// until its OK, and its owner stays disabled meanwhile.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace platform {
class Dialog;
}

namespace kab {

// Shows the lines in a new list window; `onClose` runs when OK closes it.
platform::Dialog* OpenScrollBox(QWidget* owner, const std::vector<std::string>& lines, std::function<void()> onClose);

}  // namespace kab
