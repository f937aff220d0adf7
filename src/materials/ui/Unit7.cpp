#include "materials/ui/Unit7.h"

#include "heatgain/ui/Unit4.h"

#include <QComboBox>

constinit refcalc::ui::WindowRef<TForm7> Form7;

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

// A heat-gain window not made yet reads the book when it is made.
void TForm7::pickersShown() {
  TForm4 *heatGain = Form4.existing();
  RememberedIndex = heatGain ? heatGain->ComboBox2->currentIndex() : -1;
}

void TForm7::entryTransferred(const QString &name) {
  if (TForm4 *heatGain = Form4.existing())
    heatGain->ComboBox2->addItem(name);
}

void TForm7::pickersHidden() {
  TForm4 *heatGain = Form4.existing();
  if (!heatGain)
    return;
  heatGain->ComboBox2->clear();
  heatGain->FormCreate();
  // The user's choice in the heat-gain window wins over the saved one.
  heatGain->ComboBox2->setCurrentIndex(RememberedIndex);
  heatGain->ComboBox2Change();
}
