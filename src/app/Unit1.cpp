#include "app/Unit1.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Расчет холодильной установки"));
  resize(876, 678);
}
