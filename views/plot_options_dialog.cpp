#include "views/plot_options_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "commands/thematic_classes.h"
#include "commands/typed_numbers.h"
#include "resources/command_ids.h"
#include "resources/dialog_templates.h"
#include "views/dialog_builder.h"
#include "views/modal.h"

namespace views {

namespace {

using namespace kab::plotoptbox;  // the controls: kOk, kFirstScale, ...

class PlotOptProc : public platform::DialogProc {
 public:
  PlotOptProc(int& colorType, int& numColors, int& displayBN, std::array<float, 16>& limits, int& colorRamp,
              int& showCounts, int& reverseRamp, int& rampCentre, float& centreValue)
      : colorType_(colorType),
        numColors_(numColors),
        displayBN_(displayBN),
        limits_(limits),
        colorRamp_(colorRamp),
        showCounts_(showCounts),
        reverseRamp_(reverseRamp),
        rampCentre_(rampCentre),
        centreValue_(centreValue) {}

  void init(platform::Dialog& d) override {
    checkScale(d);
    for (int k = 1; k <= 16; ++k) d.addString(kNumColors, std::to_string(k));
    d.setCurSel(kNumColors, numColors_ - 1);
    d.setChecked(kBlackWhite, displayBN_ != 0);
    for (const std::string& name : kab::ColorRampNames()) d.addString(kColors, name);
    d.setCurSel(kColors, colorRamp_ >= 0 && colorRamp_ < kab::kColorRamps ? colorRamp_ : 0);
    d.setChecked(kCounts, showCounts_ != 0);
    d.setChecked(kReverse, reverseRamp_ != 0);
    d.setText(kCentre, centreText());
    EnableItems(d);
  }

  void command(platform::Dialog& d, int id, platform::Notify code) override {
    const int scale = scaleOfButton(id, static_cast<int>(kab::mapScales().size()));
    if (scale >= 0 && code == platform::Notify::Clicked) {
      colorType_ = scale;
      checkScale(d);
      EnableItems(d);
    } else if (id == kNumColors && code == platform::Notify::SelChange) {
      if (d.curSel(kNumColors) < 0) return;
      numColors_ = d.curSel(kNumColors) + 1;
      EnableItems(d);
    } else if (id == kOk && code == platform::Notify::Clicked) {
      if (!readLimits(d) || !readCentre(d)) return;
      displayBN_ = d.checked(kBlackWhite) ? 1 : 0;
      if (d.curSel(kColors) >= 0) colorRamp_ = d.curSel(kColors);
      showCounts_ = d.checked(kCounts) ? 1 : 0;
      reverseRamp_ = d.checked(kReverse) ? 1 : 0;
      d.end(1);
    } else if ((id == kCancel || id == kab::IDCANCEL) && code == platform::Notify::Clicked) {
      d.end(0);
    }
  }

 private:
  // Every field of the first numColors is read, also one showing "--" (which
  // gives 0). An open field must hold a number, with a decimal point or
  // comma: one that does not is named, and the dialog stays open on it.
  bool readLimits(platform::Dialog& d) {
    std::array<float, 16> read = limits_;
    for (int k = 0; k < numColors_ && k < kLimits; ++k) {
      const std::string text = d.text(kFirstLimit + k).substr(0, 99);
      if (!typedLimits()) {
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

  // The centre of a diverging ramp: empty for none, "media" for the mean, or a value.
  std::string centreText() const {
    if (rampCentre_ == kab::kCentreMean) return kCentreMean;
    if (rampCentre_ != kab::kCentreValue) return "";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", centreValue_);
    return buffer;
  }
  bool readCentre(platform::Dialog& d) {
    const std::string text = d.text(kCentre).substr(0, 99);
    if (text.find_first_not_of(' ') == std::string::npos || text == kCentreMean) {
      rampCentre_ = text == kCentreMean ? kab::kCentreMean : kab::kCentreNone;
      return true;
    }
    const std::optional<double> value = platform::typedNumber(text);
    if (!value) {
      platform::messageBox(&d, platform::notANumberText(text), "Opzioni Grafico", kab::MB_OK | kab::MB_ICONEXCLAMATION);
      d.focus(kCentre);
      return false;
    }
    rampCentre_ = kab::kCentreValue;
    centreValue_ = static_cast<float>(*value);
    return true;
  }

  void checkScale(platform::Dialog& d) const {
    for (const kab::MapScale& s : kab::mapScales()) d.setChecked(scaleButton(s.id), colorType_ == s.id);
  }

  // A colorType of no scale checks no button, types no limits and fixes no count.
  bool typedLimits() const {
    const kab::MapScale* s = kab::findMapScale(colorType_);
    return s && s->typedLimits;
  }
  bool countFromValues() const {
    const kab::MapScale* s = kab::findMapScale(colorType_);
    return s && s->countFromValues;
  }

  // The limit fields are open only under a scale of typed limits (the
  // manual one), as many as the classes; the number of classes is free but
  // under a scale whose values fix it (mean-variance, head/tail breaks).
  void EnableItems(platform::Dialog& d) const {
    for (int k = 0; k < kLimits; ++k) {
      const bool open = typedLimits() && k < numColors_;
      char buffer[64] = "--";
      if (open) std::snprintf(buffer, sizeof buffer, "%f", limits_[k]);
      d.setText(kFirstLimit + k, buffer);
      d.enable(kFirstLimit + k, open);
    }
    d.enable(kNumColors, !countFromValues());
  }

  int& colorType_;
  int& numColors_;
  int& displayBN_;
  std::array<float, 16>& limits_;
  int& colorRamp_;
  int& showCounts_;
  int& reverseRamp_;
  int& rampCentre_;
  float& centreValue_;
  static constexpr const char* kCentreMean = "media";
};

}  // namespace

int PlotOpt(QWidget* parent, int& colorType, int& numColors, int& displayBN, std::array<float, 16>& limits,
            int& colorRamp, int& showCounts, int& reverseRamp, int& rampCentre, float& centreValue) {
  PlotOptProc proc(colorType, numColors, displayBN, limits, colorRamp, showCounts, reverseRamp, rampCentre,
                   centreValue);
  return platform::runDialog(kab::PLOTOPTBOX(kab::mapScaleTexts()), proc, parent);
}

}  // namespace views
