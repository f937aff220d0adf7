#include "materials/ui/Unit8.h"

#include "app/Unit1.h"

#include <QComboBox>

constinit refcalc::ui::WindowRef<TForm8> Form8;

namespace {
const refcalc::ui::BookSetup kMaterialBook{"Материал теплообменника. Справочник",
                                           192,
                                           114,
                                           841,
                                           401,
                                           "materials_f.mat",
                                           "materials.mat",
                                           "materials_temp.mat",
                                           refcalc::BookKind::HeatExchanger};
} // namespace

TForm8::TForm8(QWidget *parent) : TBookForm(kMaterialBook, parent) { Form8 = this; }

TForm8::~TForm8() {
  if (Form8 == this)
    Form8 = nullptr;
}

void TForm8::pickersHidden() {
  if (!Form1)
    return;
  // Back to the selections saved at the end of the previous run, whatever was chosen since.
  for (const char *name : {"ComboBox1", "ComboBox4"})
    if (auto *picker = Form1->findChild<QComboBox *>(QString::fromLatin1(name)))
      picker->clear();
  Form1->FormCreate();
}
