#include "materials/ui/Unit16.h"

TForm16 *Form16 = nullptr;

TForm16::TForm16(QWidget *parent) : QWidget(parent) { setWindowTitle(QStringLiteral("Новый материал керамики")); }
