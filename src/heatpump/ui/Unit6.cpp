#include "heatpump/ui/Unit6.h"

TForm6 *Form6 = nullptr;

TForm6::TForm6(QWidget *parent) : QWidget(parent) { setWindowTitle(QStringLiteral("Тепловой насос")); }
