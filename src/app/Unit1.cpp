#include "app/Unit1.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Расчет холодильной установки"));
  resize(876, 678);
}

void TForm1::FormCreate() {}
void TForm1::ComboBox1Change() {}
void TForm1::ComboBox4Change() {}
