#include "heatgain/ui/Unit5.h"

TForm5 *Form5 = nullptr;

TForm5::TForm5(QWidget *parent) : QWidget(parent) { setWindowTitle(QStringLiteral("Form5")); }
