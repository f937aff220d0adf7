#include "app/Unit1.h"

#include <QApplication>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Расчет холодильной установки"));
  Form1 = new TForm1;
  Form1->show();
  const int rc = QApplication::exec();
  delete Form1;
  return rc;
}
