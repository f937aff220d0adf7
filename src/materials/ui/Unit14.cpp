#include "materials/ui/Unit14.h"

#include "app/KeyFilter.h"
#include "app/Messages.h"
#include "calc/Convert.h"
#include "calc/Errors.h"
#include "materials/DataFiles.h"
#include "materials/IniFile.h"
#include "materials/ui/Ceramic.h"
#include "app/ProgramFolder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TForm14 *Form14 = nullptr;

namespace {
const QString kBadValue = QStringLiteral("Неправильно задан параметр !!!");
}

TForm14::TForm14(QWidget *parent) : QDialog(parent) {
  Form14 = this;
  setWindowTitle(QStringLiteral("Свойства материала керамики"));
  setFixedSize(260, 145);

  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setGeometry(172, 12, 80, 22);
  ComboBox1->setCursor(Qt::PointingHandCursor);
  auto *label1 = new QLabel(QStringLiteral("Материал"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->setGeometry(8, 12, 160, 22);
  label1->setBuddy(ComboBox1);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(172, 44, 80, 22);
  auto *label2 = new QLabel(QStringLiteral("Теплопроводность, Вт/м*К"), this);
  label2->setObjectName(QStringLiteral("Label2"));
  label2->setGeometry(8, 44, 160, 22);
  label2->setBuddy(Edit1);
  refcalc::ui::NumericKeyFilter::install(Edit1);

  Button1 = new QPushButton(QStringLiteral("Применить"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(172, 76, 80, 25);
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(84, 112, 80, 25);
  BitBtn2 = new QPushButton(QStringLiteral("Отмена"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(172, 112, 80, 25);
  for (QPushButton *button : {Button1, BitBtn1, BitBtn2}) {
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
  }
  BitBtn1->setDefault(true);
  Button1->setEnabled(false);

  connect(ComboBox1, &QComboBox::activated, this, &TForm14::ComboBox1Change);
  connect(Edit1, &QLineEdit::textChanged, this, &TForm14::Edit1Change);
  connect(Button1, &QPushButton::clicked, this, &TForm14::Button1Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm14::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TForm14::~TForm14() {
  if (Form14 == this)
    Form14 = nullptr;
}

void TForm14::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!event->spontaneous())
    FormShow();
}

void TForm14::FormShow() {
  refcalc::ui::centreOnScreen(this, refcalc::ui::Centring::Difference);
  Button1->setEnabled(false);
  ComboBox1->setCurrentIndex(-1);
  Edit1->clear();
  ComboBox1->clear();
  for (const std::string &name :
       refcalc::enumerateCeramicList(refcalc::dataPath(refcalc::ui::dataFolder(), "material.lst")))
    ComboBox1->addItem(QString::fromStdString(name));
  ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
  ComboBox1Change();
}

void TForm14::ComboBox1Change() {
  // A listed name that would lead outside the `material` folder is never opened.
  const auto path = refcalc::ui::ceramicPath(ComboBox1->currentText().toStdString());
  Edit1->setText(
      path ? QString::fromStdString(refcalc::IniFile(*path).ReadString("Main", "Lambda", ""))
           : QString());
  Button1->setEnabled(false);
}

void TForm14::Edit1Change() { Button1->setEnabled(true); }

void TForm14::Button1Click() {
  if (ComboBox1->currentIndex() < 0)
    return;
  const std::string lambda = Edit1->text().toStdString();
  const auto path = refcalc::ui::ceramicPath(ComboBox1->currentText().toStdString());
  if (!refcalc::tryTextToFloat(lambda) || !path) {
    refcalc::ui::showMessage(kBadValue);
    return;
  }
  try {
    // Stored as typed: "1,2" stays "1,2".
    refcalc::IniFile(*path).WriteString("Main", "Lambda", lambda);
  } catch (const refcalc::UserError &e) {
    refcalc::ui::showMessage(QString::fromUtf8(e.what()));
    return;
  }
  Button1->setEnabled(false);
}

void TForm14::BitBtn1Click() {
  Button1Click();
  accept();
}
