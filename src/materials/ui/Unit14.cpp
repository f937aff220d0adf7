#include "materials/ui/Unit14.h"

TForm14 *Form14 = nullptr;

TForm14::TForm14(QWidget *parent) : QWidget(parent) { setWindowTitle(QStringLiteral("Свойства материала керамики")); }
