#include "views/plot_options_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/typed_numbers.h"
#include "views/dialog_builder.h"
#include "views/modal.h"
#include "resources/command_ids.h"
#include "resources/dialog_templates.h"

namespace views {

namespace {

constexpr int kOk = 800, kCancel = 801, kFirstScale = 802, kNumColors = 805, kFirstLimit = 810, kBlackWhite = 850;

class PlotOptProc : public platform::DialogProc {
 public:
  PlotOptProc(int& colorType, int& numColors, int& displayBN, std::array<float, 16>& limits)
      : colorType_(colorType), numColors_(numColors), displayBN_(displayBN), limits_(limits) {}

  void init(platform::Dialog& d) override {
    checkScale(d);
    for (int k = 1; k <= 16; ++k) d.addString(kNumColors, std::to_string(k));
    d.setCurSel(kNumColors, numColors_ - 1);
    d.setChecked(kBlackWhite, displayBN_ != 0);
    EnableItems(d);
  }

  void command(platform::Dialog& d, int id, platform::Notify code) override {
    if (id >= kFirstScale && id < kFirstScale + 3 && code == platform::Notify::Clicked) {
      colorType_ = id - kFirstScale;
      checkScale(d);
      EnableItems(d);
    } else if (id == kNumColors && code == platform::Notify::SelChange) {
      if (d.curSel(kNumColors) < 0) return;
      numColors_ = d.curSel(kNumColors) + 1;
      EnableItems(d);
    } else if (id == kOk && code == platform::Notify::Clicked) {
      if (!readLimits(d)) return;
      displayBN_ = d.checked(kBlackWhite) ? 1 : 0;
      d.end(1);
    } else if ((id == kCancel || id == 2) && code == platform::Notify::Clicked) {
      d.end(0);
    }
  }

 private:
  // Every field of the first numColors is read, also one showing "--" (which
  // gives 0). An open field must hold a number, with a decimal point or
  // comma: one that does not is named, and the dialog stays open on it.
  bool readLimits(platform::Dialog& d) {
    std::array<float, 16> read = limits_;
    for (int k = 0; k < numColors_ && k < 16; ++k) {
      const std::string text = d.text(kFirstLimit + k).substr(0, 99);
      if (colorType_ != 2) {
        read[k] = static_cast<float>(std::atof(text.c_str()));
        continue;
      }
      const std::optional<double> value = platform::typedNumber(text);
      if (!value) {
        platform::messageBox(&d, platform::notANumberText(text), "Opzioni Grafico",
                             kab::MB_OK | kab::MB_ICONEXCLAMATION);
        d.focus(kFirstLimit + k);
        return false;
      }
      read[k] = static_cast<float>(*value);
    }
    limits_ = read;
    return true;
  }

  void checkScale(platform::Dialog& d) const {
    for (int t = 0; t < 3; ++t) d.setChecked(kFirstScale + t, colorType_ == t);
  }

  // The limit fields are open only under the manual scale, as many as the
  // classes; the number of classes is free but under mean-variance.
  void EnableItems(platform::Dialog& d) const {
    for (int k = 0; k < 16; ++k) {
      const bool open = colorType_ == 2 && k < numColors_;
      char buffer[64] = "--";
      if (open) std::snprintf(buffer, sizeof buffer, "%f", limits_[k]);
      d.setText(kFirstLimit + k, buffer);
      d.enable(kFirstLimit + k, open);
    }
    d.enable(kNumColors, colorType_ == 0 || colorType_ == 2);
  }

  int& colorType_;
  int& numColors_;
  int& displayBN_;
  std::array<float, 16>& limits_;
};

}  // namespace

int PlotOpt(QWidget* parent, int& colorType, int& numColors, int& displayBN, std::array<float, 16>& limits) {
  PlotOptProc proc(colorType, numColors, displayBN, limits);
  return platform::runDialog(kab::PLOTOPTBOX(), proc, parent);
}

}  // namespace views
