/*
 * Shows the caller's coefficients in a modal form and parses the fields back into the same object
 * on OK. The controls of beta and mu are reached by adding the articulation's index to the first
 * id, so each group of ids must stay consecutive.
 */
#include "views/coefficients_dialog.h"

#include <cstdio>
#include <cstdlib>

#include "commands/typed_numbers.h"
#include "resources/dialog_templates.h"
#include "views/dialog_builder.h"

namespace views {

namespace {

namespace ids = kab::distcoefbox;

class DistCoefProc : public platform::DialogProc {
 public:
  explicit DistCoefProc(kab::Coefficients& c) : c_(c) {}

  void init(platform::Dialog& d) override {
    for (int v = 0; v < ids::kCoefficients; ++v) {
      d.setText(ids::kFirstBeta + v, text(c_.beta[v]));
      d.setText(ids::kFirstMu + v, text(c_.mu[v]));
    }
    d.setText(ids::kAlfaBeta, text(c_.alfabeta));
    d.setText(ids::kTLim, text(c_.tLim));
  }

  void command(platform::Dialog& d, int id, platform::Notify code) override {
    if (code != platform::Notify::Clicked) return;
    if (id == ids::kOk) {
      for (int v = 0; v < ids::kCoefficients; ++v) {
        c_.beta[v] = read(d, ids::kFirstBeta + v);
        c_.mu[v] = read(d, ids::kFirstMu + v);
      }
      c_.alfabeta = read(d, ids::kAlfaBeta);
      c_.tLim = read(d, ids::kTLim);
      d.end(1);
    } else if (id == ids::kCancel) {
      d.end(1);
    }
  }

 private:
  // Six decimals are shown and OK reads back every field, touched or not: 0.12345678 appears as
  // 0.123457 and is stored so.
  static std::string text(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return buffer;
  }
  // A decimal comma counts as the point; text that is no number gives 0.
  static float read(const platform::Dialog& d, int id) {
    // atof stops at the first character that does not fit, so "12abc" gives 12.
    return static_cast<float>(std::atof(platform::withDecimalPoint(d.text(id).substr(0, 99)).c_str()));
  }

  kab::Coefficients& c_;
};

}  // namespace

// The dialog's result is dropped: the caller sees a change only in `coefficients`.
void DistCoef(QWidget* parent, kab::Coefficients& coefficients) {
  DistCoefProc proc(coefficients);
  platform::runDialog(kab::DISTCOEFBOX(), proc, parent);
}

}  // namespace views
