/*
 * Drives two boxes by their control ids and checks what they show and leave behind. The
 * coefficients box is modal, so a hook runs a script on it and hands its result back to DistCoef.
 * The list box stays open after the call that shows it, so the test finds it among the window's
 * children and clicks it directly.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "views/coefficients_dialog.h"
#include "views/dialog_builder.h"
#include "views/main_window.h"
#include "views/modal.h"

namespace {

struct DialogScript {
  explicit DialogScript(std::function<void(platform::Dialog&)> script) {
    platform::setModalHook([script](QDialog& d) {
      auto& dialog = static_cast<platform::Dialog&>(d);
      script(dialog);
      return dialog.result();
    });
  }
  // Clearing the hook matters because scripts capture the test's locals by reference and must not
  // run after those are gone.
  ~DialogScript() { platform::setModalHook({}); }
};

void click(platform::Dialog& d, int id) {
  static_cast<QPushButton*>(d.item(id))->click();
}

}  // namespace

TEST(DistCoefBox, ShowsSixDecimalsAndStoresWhatTheFieldsRead) {
  kab::Coefficients c;
  c.beta[0] = 0.5f;
  c.mu[9] = 0.0000001f;
  c.tLim = 30;
  std::vector<std::string> shown;
  DialogScript script([&](platform::Dialog& d) {
    EXPECT_EQ(d.windowTitle(), "Parametri per Operatori...");
    EXPECT_EQ(d.text(1010), "ß1:");
    EXPECT_EQ(d.text(1039), "µ10:");
    shown = {d.text(1020), d.text(1049), d.text(1051), d.text(1050)};
    // The leading number is what counts: "2.5abc" stores 2.5, a comma serves as decimal point, and
    // text with no number stores 0.
    d.setText(1021, "2.5abc");
    d.setText(1022, "0,75");  // a decimal comma
    d.setText(1050, "not a number");
    click(d, 1000);
  });
  views::DistCoef(nullptr, c);
  EXPECT_EQ(shown, (std::vector<std::string>{"0.500000", "0.000000", "30.000000", "0.000000"}));
  EXPECT_EQ(c.beta[0], 0.5f);
  EXPECT_EQ(c.beta[1], 2.5f);
  EXPECT_EQ(c.beta[2], 0.75f);
  EXPECT_EQ(c.mu[9], 0.0f);  // re-read from its six decimals
  EXPECT_EQ(c.alfabeta, 0.0f);
  EXPECT_EQ(c.tLim, 30.0f);

  // This replaces the hook of the first script, which is still in scope. The typed 9 must be
  // dropped when button 1001 closes the box.
  DialogScript cancel([](platform::Dialog& d) {
    d.setText(1020, "9");
    d.reject();  // Escape does nothing
    click(d, 1001);
  });
  views::DistCoef(nullptr, c);
  EXPECT_EQ(c.beta[0], 0.5f);
}

TEST(ScrollBox, LinesInOrderAndTheMainWindowWaitsForOk) {
  kab::Kab kab;
  kab::MainWindow window(kab);
  window.ScrollBox({"zeta", "alfa", "   Media: 1.000000"});
  auto* box = window.findChild<platform::Dialog*>("SCROLLBOX");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->windowTitle(), "");
  EXPECT_EQ(box->lineText(900, 0), "zeta");
  EXPECT_EQ(box->lineText(900, 2), "   Media: 1.000000");
  EXPECT_FALSE(window.menuBar()->isEnabled());
  click(*box, 901);
  EXPECT_TRUE(window.menuBar()->isEnabled());
  EXPECT_FALSE(box->isVisible());
}
