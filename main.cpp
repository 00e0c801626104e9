// segcode: creates the window, shows it and runs until it is closed.
#include <QApplication>
#include <iostream>

#include "application_exit.h"
#include "display.h"
#include "main_window.h"

int main(int argc, char** argv) {
  if (const auto reason = forms::missingDisplay(argc, argv)) {
    std::cerr << "segcode: " << *reason << '\n';
    return 1;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("segcode"));
  QApplication::setDesktopFileName(QStringLiteral(SEGCODE_APP_ID));
  segcode::Form1 window;
  window.show();
  return forms::finishApplication(QApplication::exec());
}
