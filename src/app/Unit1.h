#pragma once
#include <QMainWindow>

// The refrigeration-unit window, the program's main window.
class TForm1 : public QMainWindow {
  Q_OBJECT
public:
  explicit TForm1(QWidget *parent = nullptr);
};

extern TForm1 *Form1;
