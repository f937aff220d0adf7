#include "materials/ui/Unit8.h"

TForm8 *Form8 = nullptr;

TForm8::TForm8(QWidget *parent) : QWidget(parent) { setWindowTitle(QStringLiteral("Материал теплообменника. Справочник")); }
