#pragma once
#include <QWidget>

class TForm14 : public QWidget {
  Q_OBJECT
public:
  explicit TForm14(QWidget *parent = nullptr);
};

extern TForm14 *Form14;
