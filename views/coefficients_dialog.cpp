#include "views/coefficients_dialog.h"

#include <cstdio>
#include <cstdlib>

#include "platform/typed_numbers.h"
#include "views/dialog_builder.h"
#include "resources/dialog_templates.h"

namespace views {

namespace {

class DistCoefProc : public platform::DialogProc {
 public:
  explicit DistCoefProc(kab::Coefficients& c) : c_(c) {}

  void init(platform::Dialog& d) override {
    for (int v = 0; v < 10; ++v) {
      d.setText(1020 + v, text(c_.beta[v]));
      d.setText(1040 + v, text(c_.mu[v]));
    }
    d.setText(1050, text(c_.alfabeta));
    d.setText(1051, text(c_.tLim));
  }

  void command(platform::Dialog& d, int id, platform::Notify code) override {
    if (code != platform::Notify::Clicked) return;
    if (id == 1000) {
      for (int v = 0; v < 10; ++v) {
        c_.beta[v] = read(d, 1020 + v);
        c_.mu[v] = read(d, 1040 + v);
      }
      c_.alfabeta = read(d, 1050);
      c_.tLim = read(d, 1051);
      d.end(1);
    } else if (id == 1001) {
      d.end(1);
    }
  }

 private:
  static std::string text(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return buffer;
  }
  // A decimal comma counts as the point; text that is no number gives 0.
  static float read(const platform::Dialog& d, int id) {
    return static_cast<float>(std::atof(platform::withDecimalPoint(d.text(id).substr(0, 99)).c_str()));
  }

  kab::Coefficients& c_;
};

}  // namespace

void DistCoef(QWidget* parent, kab::Coefficients& coefficients) {
  DistCoefProc proc(coefficients);
  platform::runDialog(kab::DISTCOEFBOX(), proc, parent);
}

}  // namespace views
