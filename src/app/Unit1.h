#pragma once
#include <QMainWindow>

// The refrigeration-unit window, the program's main window.
class TForm1 : public QMainWindow {
  Q_OBJECT
public:
  explicit TForm1(QWidget *parent = nullptr);

  // Material pickers (also run by the heat-exchanger material book when it hides).
  void FormCreate();
  void ComboBox1Change();
  void ComboBox4Change();
};

extern TForm1 *Form1;
