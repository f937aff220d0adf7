#include "materials/ui/Unit7.h"

#include "heatgain/ui/Unit4.h"

#include <QComboBox>

TForm7 *Form7 = nullptr;

namespace {
const refcalc::ui::BookSetup kInsulationBook{"Теплоизоляция. Справочник",
                                             189,
                                             225,
                                             846,
                                             401,
                                             "Insulator_f.mat",
                                             "Insulator.mat",
                                             "Insulator_temp.mat",
                                             refcalc::BookKind::Insulation};
} // namespace

TForm7::TForm7(QWidget *parent) : TBookForm(kInsulationBook, parent) { Form7 = this; }

TForm7::~TForm7() {
  if (Form7 == this)
    Form7 = nullptr;
}

void TForm7::pickersShown() { RememberedIndex = Form4 ? Form4->ComboBox2->currentIndex() : -1; }

void TForm7::entryTransferred(const QString &name) {
  if (Form4)
    Form4->ComboBox2->addItem(name);
}

void TForm7::pickersHidden() {
  if (!Form4)
    return;
  Form4->ComboBox2->clear();
  Form4->FormCreate();
  // The user's choice in the heat-gain window wins over the saved one.
  Form4->ComboBox2->setCurrentIndex(RememberedIndex);
  Form4->ComboBox2Change();
}
